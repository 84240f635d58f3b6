# USE of the grid on a 1,000,000-record DBF table against a 1,000-record one. A Windows program
# (the grid needs a window), built by the Windows build next to the tests and run by hand under
# Wine (not by CTest): . scripts/wine-env; wine <build>/bin/grid_use_bench.exe
if(TABRIX_WINDOWS AND TARGET tabrix)
  add_executable(grid_use_bench ${CMAKE_SOURCE_DIR}/bench/grid_use_bench.cpp)
  target_link_libraries(grid_use_bench PRIVATE tabrix)
endif()
