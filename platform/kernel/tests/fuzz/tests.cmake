# Fuzz targets of the kernel's parsers of outside input.
win_add_fuzzer(resources_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/resources_fuzz.cpp)
if(TARGET resources_fuzz)
  target_include_directories(resources_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/platform)
  # Seeds: the test modules' compiled script, where ./run fuzz looks.
  set(seed ${CMAKE_BINARY_DIR}/seeds/resources_fuzz/tstmod.res)
  winplat_compile_rc(${CMAKE_CURRENT_LIST_DIR}/../modules/tstmod.rc ${seed}
    DEPFILE ${CMAKE_CURRENT_BINARY_DIR}/resources_fuzz_seed.d)
  add_custom_target(resources_fuzz_seeds DEPENDS ${seed})
  add_dependencies(resources_fuzz resources_fuzz_seeds)
endif()

# Bytes of any kind through the code page converters.
win_add_fuzzer(fuzz_codepage SOURCES ${CMAKE_CURRENT_LIST_DIR}/codepage_fuzz.cpp)
