# DBF table file benchmarks: opening cost against table size, sequential decoding against fread.
tabrix_add_bench(dbf_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/dbf_bench.cpp LIBS tabrix_dbf)
