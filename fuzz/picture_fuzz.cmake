# Transform and the picture rules on fuzzed pictures and values.
tabrix_add_fuzz(picture_fuzz SOURCES ${CMAKE_SOURCE_DIR}/fuzz/picture_fuzz.cpp LIBS tabrix_rt
  RUNS 100000 MAX_LEN 512)
