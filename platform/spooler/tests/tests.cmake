# Modules and programs the spooler tests need: a small printer interface
# driver (DrvConvertDevMode, DrvPrinterEvent) and a second process that
# prints and reads printer data through the same machine folder.
if(NOT WINPLAT_TESTS)
  return()
endif()

win_add_module(spooler_test_ui FILE TSTSPLUI.DLL SOURCES ${CMAKE_CURRENT_LIST_DIR}/modules/tstsplui.cpp)
win_add_program(spooler_test_child FILE WPSPOOL.EXE SOURCES ${CMAKE_CURRENT_LIST_DIR}/modules/wpspool.cpp)
add_dependencies(test_platform_spooler spooler_test_ui spooler_test_child)
