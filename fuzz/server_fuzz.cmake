# A data server driven by fuzzed moves, writes, orders and filters.
tabrix_add_fuzz(server_fuzz SOURCES ${CMAKE_SOURCE_DIR}/fuzz/server_fuzz.cpp
  LIBS tabrix_txserver tabrix_data RUNS 50000 MAX_LEN 1024)
