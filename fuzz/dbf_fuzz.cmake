# DBF header, record and memo decoding on fuzzed files.
tabrix_add_fuzz(dbf_fuzz SOURCES ${CMAKE_SOURCE_DIR}/fuzz/dbf_fuzz.cpp LIBS tabrix_dbf MAX_LEN 4096)
