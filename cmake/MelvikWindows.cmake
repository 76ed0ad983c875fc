# The Windows cross-build: GoogleTest from Debian's sources built with the MinGW compiler, and
# the test programs run under Wine in a prefix that belongs to this build folder.

# Debian's googletest package installs the sources, not MinGW libraries.
set(MELVIK_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build with MinGW")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${MELVIK_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# A static exe: GoogleTest's own executables link the same way as ours.
foreach(gtest_target gtest gtest_main gmock gmock_main)
  target_link_options(${gtest_target} INTERFACE -static)
endforeach()

# wine64 itself: the wine launcher would look for a 32-bit Wine first.
find_program(MELVIK_WINE64 NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_CACHE REQUIRED)
find_program(MELVIK_WINESERVER NAMES wineserver PATHS /usr/lib/wine /usr/lib64/wine NO_CACHE
             REQUIRED)
set(MELVIK_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)

# ctest runs every test program through this wrapper (also for GoogleTest's discovery).
set(MELVIK_WINE_RUN
    ${CMAKE_SOURCE_DIR}/cmake/wine-run ${MELVIK_WINE_PREFIX} ${MELVIK_WINE64} ${MELVIK_WINESERVER})
set(CMAKE_CROSSCOMPILING_EMULATOR ${MELVIK_WINE_RUN})
# Where the prefix maps COM1, COM2 and COM12 (symbolic links that a test points at a device).
set(MELVIK_WINE_PORTS ${MELVIK_WINE_PREFIX}-ports)

# One Wine server for the whole run: started before the first test that needs it (every
# test program does, see melvik_add_gtest), stopped after the last.
enable_testing()
add_test(NAME wine_server_start COMMAND ${MELVIK_WINE_RUN} --start)
add_test(NAME wine_server_stop COMMAND ${MELVIK_WINE_RUN} --stop)
set_tests_properties(wine_server_start PROPERTIES FIXTURES_SETUP wine_server TIMEOUT 120)
set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP wine_server)

# Every program of ours imports Windows system DLLs only (a ctest per program, after all
# folders have added theirs). A probe linked without -static must fail the same check, so
# the check is seen to work.
find_program(MELVIK_OBJDUMP NAMES x86_64-w64-mingw32-objdump REQUIRED)
function(melvik_add_import_tests)
  get_property(programs GLOBAL PROPERTY MELVIK_WINDOWS_PROGRAMS)
  foreach(program ${programs})
    add_test(NAME windows_imports_${program}
      COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${MELVIK_OBJDUMP} -DPROGRAM=$<TARGET_FILE:${program}>
              -P ${CMAKE_SOURCE_DIR}/cmake/CheckWindowsImports.cmake)
  endforeach()
  add_executable(windows_imports_probe ${CMAKE_SOURCE_DIR}/cmake/imports_probe.cpp)
  add_test(NAME windows_imports_probe_with_shared_runtime
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${MELVIK_OBJDUMP}
            -DPROGRAM=$<TARGET_FILE:windows_imports_probe>
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckWindowsImports.cmake)
  set_tests_properties(windows_imports_probe_with_shared_runtime PROPERTIES
    PASS_REGULAR_EXPRESSION "does not have: [^\n]*libstdc\\+\\+-6\\.dll")
endfunction()
