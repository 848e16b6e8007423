# Modules the GDI tests install as a printer's driver: a graphics driver
# and a printer interface driver that log the calls they receive.
if(NOT WINPLAT_TESTS)
  return()
endif()

win_add_module(gdi_fake_graphics_driver FILE FAKEGD.DLL
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fakes/fake_graphics_driver.cpp ${CMAKE_CURRENT_LIST_DIR}/fakes/fake_drawing.cpp)
win_add_module(gdi_fake_interface_driver FILE FAKEUI.DLL
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fakes/fake_interface_driver.cpp)
add_dependencies(test_platform_gdi gdi_fake_graphics_driver gdi_fake_interface_driver)
# The font tests read the font files with FreeType themselves to check the
# engine's numbers.
target_link_libraries(test_platform_gdi PRIVATE Freetype::Freetype)

# The engine's blit benchmark: a program of its own, not a test.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(bench_engine_blt ${CMAKE_CURRENT_LIST_DIR}/bench/engine_blt_benchmark.cpp)
  target_link_libraries(bench_engine_blt PRIVATE winplat benchmark::benchmark)
  target_include_directories(bench_engine_blt PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../..)
  set_target_properties(bench_engine_blt PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()
