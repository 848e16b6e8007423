# Pieces of the kernel tests that need more than the test executable
# (modules built for the loader tests, fuzz targets): one tests.cmake per
# subfolder.
file(GLOB kernel_test_parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/tests.cmake)
foreach(part ${kernel_test_parts})
  include(${part})
endforeach()
