# USE of the grid on a 1,000,000-record DBF table against a 1,000-record one. A Windows program
# (the grid needs a window), built by the Windows builds next to the tests and run under Wine by
# scripts/bench (not by CTest).
if(TABRIX_WINDOWS AND TARGET tabrix)
  add_executable(grid_use_bench ${CMAKE_SOURCE_DIR}/bench/grid_use_bench.cpp)
  target_link_libraries(grid_use_bench PRIVATE tabrix)
endif()
