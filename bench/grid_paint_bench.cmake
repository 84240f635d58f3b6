# Paging and painting of the grid against an LVS_OWNERDATA ListView and a bare FillRect + DrawTextA
# loop on a 1,000,000-record DBF table. A Windows program, built by the Windows builds next to the
# tests and run under Wine by scripts/bench (not by CTest).
if(TABRIX_WINDOWS AND TARGET tabrix)
  add_executable(grid_paint_bench ${CMAKE_SOURCE_DIR}/bench/grid_paint_bench.cpp)
  target_link_libraries(grid_paint_bench PRIVATE tabrix comctl32)
endif()
