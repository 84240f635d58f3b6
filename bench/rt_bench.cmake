# Copying and comparing Usual values, with the allocations each operation makes.
tabrix_add_bench(rt_usual_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/usual_bench.cpp LIBS tabrix_rt)
