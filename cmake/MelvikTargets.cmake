# Warnings, sanitizers and fuzzing flags for the project's own targets only; global flags stay
# untouched.
if(MELVIK_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "MELVIK_FUZZ needs clang's libFuzzer (found ${CMAKE_CXX_COMPILER_ID})")
endif()

function(melvik_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(MELVIK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 warns of an overlapping copy inside std::string's own code when it inlines at -O3
  # (a false report in libstdc++, not in ours); it stays a warning even with MELVIK_WERROR.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    target_compile_options(${target} PRIVATE -Wno-error=restrict)
  endif()
  if(WIN32)
    # One self-contained exe: libgcc, libstdc++ and winpthread linked in, so that it imports
    # nothing but the DLLs of Windows itself.
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set_property(GLOBAL APPEND PROPERTY MELVIK_WINDOWS_PROGRAMS ${target})
    endif()
  endif()
  # Hardening as Debian builds its packages: a strong stack protector, checked libc calls
  # where the compiler optimises (_FORTIFY_SOURCE needs it), and a read-only relocation table
  # bound at start-up. The sanitizer builds check more than this already and do without it.
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT MELVIK_SANITIZE AND NOT MELVIK_FUZZ)
    target_compile_options(${target} PRIVATE -fstack-protector-strong
      "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    target_link_options(${target} PRIVATE -Wl,-z,relro,-z,now)
  endif()
  if(MELVIK_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  # The fuzz build compiles the ordinary libraries with coverage feedback for the fuzzer to
  # steer by; only the fuzz targets themselves link libFuzzer's entry point.
  if(MELVIK_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                                             -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# A GoogleTest executable registered with ctest, one test case per ctest entry, named
# Suite.Test or Instance/Suite.Test/Case; the case names come from each suite's name
# generator, never from a printed parameter.
# Usage: melvik_add_gtest(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l1] [ENV VAR=VALUE ...]
#                         [RESOURCE_LOCK name] [EMULATOR command args...] [TEST_PREFIX prefix])
# EMULATOR replaces the cross-build's CMAKE_CROSSCOMPILING_EMULATOR for this program.
# TEST_PREFIX goes before every case's name, for a program that runs suites another one runs.
# A window test links melvik_forms_test_support, whose entry point owns the application
# object; every other test takes GoogleTest's.
function(melvik_add_gtest)
  cmake_parse_arguments(ARG "" "NAME;RESOURCE_LOCK;TEST_PREFIX" "SOURCES;LIBS;LABELS;ENV;EMULATOR"
    ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  if(ARG_EMULATOR)
    set_target_properties(${ARG_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "${ARG_EMULATOR}")
  endif()
  melvik_target_options(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(NOT melvik_forms_test_support IN_LIST ARG_LIBS)
    target_link_libraries(${ARG_NAME} PRIVATE GTest::gtest_main)
  endif()
  include(GoogleTest)
  # Empty values would shift the property list, so only the given ones are passed.
  set(properties TIMEOUT 120)
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  if(ARG_RESOURCE_LOCK)
    list(APPEND properties RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  if(WIN32)
    list(APPEND properties FIXTURES_REQUIRED wine_server)
  endif()
  if(ARG_ENV)
    string(REPLACE ";" "\\;" env "${ARG_ENV}")
    list(APPEND properties ENVIRONMENT "${env}")
  endif()
  gtest_discover_tests(${ARG_NAME}
    TEST_PREFIX "${ARG_TEST_PREFIX}"
    NO_PRETTY_TYPES
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${properties})
endfunction()
