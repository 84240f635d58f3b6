# Benchmarks of the data layer: sequential walks, order building, open and read on large tables.
tabrix_add_bench(data_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/data_bench.cpp LIBS tabrix_data)
