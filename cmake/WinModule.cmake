# Helpers that give build outputs their Windows file names and wire tests.

# win_add_module(<target> FILE <Windows file name> SOURCES ...)
# A deliverable shared library: an ELF file named like the Windows DLL
# (K9PTSP.DLL), linking only the platform layer and static helpers.
function(win_add_module target)
  cmake_parse_arguments(ARG "" "FILE" "SOURCES" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX "" OUTPUT_NAME ${ARG_FILE}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${target} PRIVATE winplat)
  target_link_options(${target} PRIVATE ${WINPLAT_NO_UNDEFINED})
endfunction()

# win_add_program(<target> FILE <Windows file name> SOURCES ...)
function(win_add_program target)
  cmake_parse_arguments(ARG "" "FILE" "SOURCES" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_FILE} SUFFIX "")
  target_link_libraries(${target} PRIVATE winplat)
endfunction()

# win_add_test(<target> SOURCES ... [LIBS ...])
# One GoogleTest executable per area; each test case runs in its own
# process under CTest, with its own machine folder from the fixture.
function(win_add_test target)
  if(NOT WINPLAT_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE winplat_testing winplat ${ARG_LIBS}
    GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    WINPLAT_BIN_DIR="${WINPLAT_BIN_DIR}"
    WINPLAT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "WINPLAT_BIN_DIR=${WINPLAT_BIN_DIR}")
endfunction()

# win_add_fuzzer(<target> SOURCES ... [LIBS ...])
# A libFuzzer target; built only in the fuzz configuration (./run fuzz).
function(win_add_fuzzer target)
  if(NOT WINPLAT_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE winplat ${ARG_LIBS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()

# win_add_resources(<target> <file.rc> [INCLUDES ...]): resources of a module.
include(${CMAKE_CURRENT_LIST_DIR}/WinResources.cmake)
