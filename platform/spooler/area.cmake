# The spooler's state files are read from the machine folder, which any
# process of the user may have written: their reader has a fuzz target.
win_add_fuzzer(fuzz_spooler_state SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/state_fuzz.cpp)
if(TARGET fuzz_spooler_state)
  target_include_directories(fuzz_spooler_state PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endif()
