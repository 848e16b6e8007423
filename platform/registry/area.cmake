# The registry's hive files are read from the machine folder, which any
# process of the user may have written: the parser has a fuzz target.
win_add_fuzzer(fuzz_registry_hive SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/hive_fuzz.cpp)
if(TARGET fuzz_registry_hive)
  target_include_directories(fuzz_registry_hive PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endif()
