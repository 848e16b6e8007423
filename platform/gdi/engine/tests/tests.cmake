# The drawing fuzz target's kept inputs replayed by the test build (its
# sanitizers), where the fuzzer's input header (from clang) is installed.
file(GLOB engine_fuzz_header_dirs /usr/lib/llvm-*/lib/clang/*/include)
find_path(WINPLAT_FUZZED_DATA_PROVIDER_DIR fuzzer/FuzzedDataProvider.h HINTS ${engine_fuzz_header_dirs})
if(WINPLAT_TESTS AND NOT WINPLAT_FUZZ AND WINPLAT_FUZZED_DATA_PROVIDER_DIR)
  win_add_test(test_engine_fuzz_seeds SOURCES ${CMAKE_CURRENT_LIST_DIR}/../fuzz/seed_replay_test.cpp
                                              ${CMAKE_CURRENT_LIST_DIR}/../fuzz/engine_draw_fuzzer.cpp)
  if(TARGET test_engine_fuzz_seeds)
    target_include_directories(test_engine_fuzz_seeds PRIVATE ${CMAKE_SOURCE_DIR}/platform)
    # Only the header: clang's own C headers beside it must not shadow g++'s.
    set(engine_fuzz_include ${CMAKE_CURRENT_BINARY_DIR}/engine_fuzz_include)
    configure_file(${WINPLAT_FUZZED_DATA_PROVIDER_DIR}/fuzzer/FuzzedDataProvider.h
                   ${engine_fuzz_include}/fuzzer/FuzzedDataProvider.h COPYONLY)
    target_include_directories(test_engine_fuzz_seeds SYSTEM PRIVATE ${engine_fuzz_include})
  endif()
endif()
