# The expression compiler and evaluator on fuzzed texts.
tabrix_add_fuzz(expr_fuzz SOURCES ${CMAKE_SOURCE_DIR}/fuzz/expr_fuzz.cpp LIBS tabrix_rt MAX_LEN 2048)
