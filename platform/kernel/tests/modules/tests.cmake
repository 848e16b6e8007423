# Small modules the loader and resource tests load from a machine folder.
# Each is an ELF file with a Windows name in bin/, copied into the test's
# machine by MachineFolder::install_bin.
if(NOT WINPLAT_TESTS)
  return()
endif()

set(kernel_test_modules_dir ${CMAKE_CURRENT_LIST_DIR})

# Two builds of one source that differ only in the tag they report, for
# telling files of the same name apart.
win_add_module(kernel_test_mod1 FILE TSTMOD1.DLL SOURCES ${kernel_test_modules_dir}/tstmod.cpp)
target_compile_definitions(kernel_test_mod1 PRIVATE TST_MODULE_TAG="one")
win_add_resources(kernel_test_mod1 ${kernel_test_modules_dir}/tstmod.rc)
win_add_module(kernel_test_mod2 FILE TSTMOD2.DLL SOURCES ${kernel_test_modules_dir}/tstmod.cpp)
target_compile_definitions(kernel_test_mod2 PRIVATE TST_MODULE_TAG="two")

# Its entry point answers FALSE to DLL_PROCESS_ATTACH.
win_add_module(kernel_test_fail FILE TSTFAIL.DLL SOURCES ${kernel_test_modules_dir}/tstfail.cpp)
# Its entry point has another name than DllMain.
win_add_module(kernel_test_entry FILE TSTENTRY.DLL SOURCES ${kernel_test_modules_dir}/tstentry.cpp)
# Loads TSTMOD1.DLL from its entry point and frees it on detach.
win_add_module(kernel_test_nest FILE TSTNEST.DLL SOURCES ${kernel_test_modules_dir}/tstnest.cpp)

# The test program's own resources (GetModuleHandle(NULL)).
win_add_resources(test_platform_kernel ${kernel_test_modules_dir}/program.rc)

add_dependencies(test_platform_kernel
  kernel_test_mod1 kernel_test_mod2 kernel_test_fail kernel_test_entry kernel_test_nest)
