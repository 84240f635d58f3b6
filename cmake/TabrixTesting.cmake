# TabrixTesting.cmake: test, benchmark and fuzz target helpers shared by every folder.
include(GoogleTest)

if(TABRIX_WINDOWS)
  # GoogleTest from Debian's source package, built with the cross compiler.
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
elseif(TABRIX_NATIVE)
  find_package(GTest REQUIRED)
endif()
if(TABRIX_BENCH)
  find_package(benchmark REQUIRED)
endif()

# tabrix_add_gtest(<target> PREFIX <prefix> SOURCES <files...> [LIBS <libs...>] [RUN_SERIAL])
# Builds a GoogleTest executable with the project's test main (crash filter, watchdog) and registers
# each test with CTest as <prefix>Suite.Case; native builds put "native." in front.
function(tabrix_add_gtest target)
  cmake_parse_arguments(T "RUN_SERIAL" "PREFIX" "SOURCES;LIBS" ${ARGN})
  if(TABRIX_FUZZ OR TABRIX_BENCH)
    return()
  endif()
  add_executable(${target} ${T_SOURCES})
  target_link_libraries(${target} PRIVATE ${T_LIBS} tabrix_test_main GTest::gmock)
  set(prefix ${T_PREFIX})
  if(TABRIX_NATIVE)
    set(prefix native.${prefix})
  endif()
  set(props TIMEOUT 120)
  if(T_RUN_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${target}
    TEST_PREFIX ${prefix}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES ${props})
endfunction()

# tabrix_add_bench(<target> SOURCES <files...> [LIBS <libs...>]): a Google Benchmark executable,
# built only in the TABRIX_BENCH build; scripts/bench runs them.
function(tabrix_add_bench target)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TABRIX_BENCH)
    return()
  endif()
  add_executable(${target} ${B_SOURCES})
  target_link_libraries(${target} PRIVATE ${B_LIBS} benchmark::benchmark_main)
endfunction()

# tabrix_add_fuzz(<target> SOURCES <files...> [LIBS <libs...>] [RUNS n] [MAX_LEN n])
# A libFuzzer target, run by CTest as fuzz.<target> for a bounded number of runs and seconds,
# starting from fuzz/corpus/<target> when that folder exists (copied, so the run never writes
# into the source tree).
function(tabrix_add_fuzz target)
  cmake_parse_arguments(F "" "RUNS;MAX_LEN" "SOURCES;LIBS" ${ARGN})
  if(NOT TABRIX_FUZZ)
    return()
  endif()
  if(NOT F_RUNS)
    set(F_RUNS 200000)
  endif()
  if(NOT F_MAX_LEN)
    set(F_MAX_LEN 4096)
  endif()
  add_executable(${target} ${F_SOURCES})
  target_link_libraries(${target} PRIVATE ${F_LIBS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  add_test(NAME fuzz.${target}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/fuzz-run $<TARGET_FILE:${target}>
            ${CMAKE_SOURCE_DIR}/fuzz/corpus/${target} ${F_RUNS} ${F_MAX_LEN})
  set_tests_properties(fuzz.${target} PROPERTIES TIMEOUT 300)
endfunction()
