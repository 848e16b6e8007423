# Fuzz targets of the kernel's parsers of outside bytes.
win_add_fuzzer(fuzz_codepage SOURCES ${CMAKE_CURRENT_LIST_DIR}/codepage_fuzz.cpp)
