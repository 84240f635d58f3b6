# Evaluating compiled expression blocks against hand-written C++ doing the same member reads.
tabrix_add_bench(expr_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/expr_bench.cpp LIBS tabrix_rt)
