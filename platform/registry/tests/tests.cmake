# Registry tests start WPCHILD.EXE (built by the kernel tests) to see the
# registry from another process.
if(TARGET test_platform_registry AND TARGET winplat_test_child)
  add_dependencies(test_platform_registry winplat_test_child)
endif()
