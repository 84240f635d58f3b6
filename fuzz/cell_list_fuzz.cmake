# The packed cell list decoder on fuzzed blocks.
tabrix_add_fuzz(cell_list_fuzz SOURCES ${CMAKE_SOURCE_DIR}/fuzz/cell_list_fuzz.cpp
  LIBS tabrix_columns_portable RUNS 50000 MAX_LEN 1024)
