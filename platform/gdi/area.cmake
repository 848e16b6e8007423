# The font side of GDI reads the machine's TrueType files with FreeType.
find_package(Freetype REQUIRED)
target_link_libraries(winplat PRIVATE Freetype::Freetype)

# Font images may come from outside (AddFontMemResourceEx with the fonts a
# recorded job captured): their reading has a fuzz target.
win_add_fuzzer(fuzz_font_image SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/font_image_fuzz.cpp)
if(TARGET fuzz_font_image)
  target_include_directories(fuzz_font_image PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(fuzz_font_image PRIVATE Freetype::Freetype)
endif()
if(TARGET fuzz_font_image)
  # A DejaVu face is the seed: the fuzzer starts from a well-formed font.
  add_custom_target(fuzz_font_image_seeds
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/seeds/fuzz_font_image
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Oblique.ttf
            ${CMAKE_BINARY_DIR}/seeds/fuzz_font_image/)
  add_dependencies(fuzz_font_image fuzz_font_image_seeds)
endif()

# The engine's drawing calls take coordinates from played-back documents:
# they have a fuzz target too.
win_add_fuzzer(fuzz_engine_draw SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/engine_draw_fuzzer.cpp)
if(TARGET fuzz_engine_draw)
  target_include_directories(fuzz_engine_draw PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endif()
