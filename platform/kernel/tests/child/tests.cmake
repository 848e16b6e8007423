# The program that kernel tests start as a child process. It is built next
# to the other outputs and copied into each test's machine folder.
win_add_program(winplat_test_child FILE WPCHILD.EXE
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/child_main.cpp)
if(TARGET test_platform_kernel)
  add_dependencies(test_platform_kernel winplat_test_child)
endif()
