# The gdi area's fuzz targets (built only by ./run fuzz).
win_add_fuzzer(fuzz_engine_draw SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/engine_draw_fuzzer.cpp)
if(TARGET fuzz_engine_draw)
  target_include_directories(fuzz_engine_draw PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
endif()
