# Checks that a Windows program imports DLLs of Windows itself only: libgcc, libstdc++ and
# winpthread must be linked in, and nothing else may be needed beside the exe.
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DPROGRAM=app.exe -P CheckWindowsImports.cmake

cmake_minimum_required(VERSION 3.22)

# The DLLs that every Windows since 7 has in its system folder, and that our programs may use.
set(system_dlls
  advapi32.dll comctl32.dll comdlg32.dll dwmapi.dll gdi32.dll imm32.dll kernel32.dll
  msvcrt.dll ole32.dll oleaut32.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll
  version.dll winmm.dll ws2_32.dll)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM}
  OUTPUT_VARIABLE dump RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed: ${error}")
endif()

string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
if(NOT imports)
  message(FATAL_ERROR "${PROGRAM}: no import table found")
endif()
set(foreign)
foreach(line ${imports})
  string(REGEX REPLACE "^DLL Name: " "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" lower)
  if(NOT lower IN_LIST system_dlls)
    list(APPEND foreign ${dll})
  endif()
endforeach()
if(foreign)
  # The indented line is printed as it stands; CMake would wrap a plain one at any blank.
  message(FATAL_ERROR "${PROGRAM}:\n  imports DLLs that Windows does not have: ${foreign}")
endif()
message(STATUS "${PROGRAM}: imports only Windows system DLLs")
