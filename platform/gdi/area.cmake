# The font side of GDI reads the machine's TrueType files with FreeType.
find_package(Freetype REQUIRED)
target_link_libraries(winplat PRIVATE Freetype::Freetype)
