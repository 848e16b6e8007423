# libFuzzer target for the INI file reader (./run fuzz fuzz_profile SECONDS).
win_add_fuzzer(fuzz_profile SOURCES ${CMAKE_CURRENT_LIST_DIR}/profile_fuzz.cpp)
if(TARGET fuzz_profile)
  target_include_directories(fuzz_profile PRIVATE ${CMAKE_SOURCE_DIR}/platform)
endif()
