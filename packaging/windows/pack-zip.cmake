# Packs the Windows build into a zip for the technician: the program, the register simulator
# and the console program when the build has them, the Windows example settings, the Russian
# guide, and the MinGW run-time DLLs that the programs import, if they import any. Binaries
# go in stripped, as in the Debian package.
#
#   cmake -DBUILD_DIR=build-win -DOUTPUT_DIR=build-package -P packaging/windows/pack-zip.cmake
#
# The guide is written as UTF-8 with a byte order mark and CRLF line ends: Notepad of every
# Windows version takes that for UTF-8, while CP1251 would show right only where the ANSI code
# page is Russian. The example settings are kept in the source exactly as shipped (see the
# comment at their top) and go in byte for byte. File names stay ASCII, as unzip tools
# disagree about names in other scripts.
cmake_minimum_required(VERSION 3.22)

foreach(required BUILD_DIR OUTPUT_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "pack-zip: -D${required}=... is needed")
  endif()
endforeach()
get_filename_component(build_dir "${BUILD_DIR}" ABSOLUTE)
get_filename_component(output_dir "${OUTPUT_DIR}" ABSOLUTE)
set(packaging_dir "${CMAKE_CURRENT_LIST_DIR}/..")
set(exe "${build_dir}/app/melvik-test.exe")
if(NOT EXISTS "${exe}")
  message(FATAL_ERROR "pack-zip: ${exe} is not built")
endif()
# The other programs of the kit, each packed when the build made it.
set(optional_programs sim/ecr-sim.exe cli/melvik-cli.exe)
set(programs "${exe}")
foreach(program ${optional_programs})
  if(EXISTS "${build_dir}/${program}")
    list(APPEND programs "${build_dir}/${program}")
  endif()
endforeach()

# The version and the cross tools, as the Windows build was configured.
set(cache_entries CMAKE_PROJECT_VERSION CMAKE_OBJDUMP CMAKE_CXX_COMPILER CMAKE_STRIP)
foreach(entry ${cache_entries})
  file(STRINGS "${build_dir}/CMakeCache.txt" line REGEX "^${entry}:[A-Z]+=")
  string(REGEX REPLACE "^[^=]*=" "" ${entry} "${line}")
endforeach()
if(NOT CMAKE_PROJECT_VERSION)
  message(FATAL_ERROR "pack-zip: no project version in ${build_dir}/CMakeCache.txt")
endif()

set(folder_name "melvik-test-${CMAKE_PROJECT_VERSION}-windows")
set(stage "${output_dir}/${folder_name}")
set(zip "${output_dir}/${folder_name}.zip")
file(REMOVE_RECURSE "${stage}")
file(REMOVE "${zip}")
file(MAKE_DIRECTORY "${stage}")
file(COPY ${programs} DESTINATION "${stage}")

# Writes text with CRLF line ends, after prefix.
function(write_for_windows source target prefix)
  file(READ "${source}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${target}" "${prefix}${text}")
endfunction()
string(ASCII 239 187 191 utf8_bom)
file(COPY "${packaging_dir}/windows/melvik.ini" DESTINATION "${stage}")
write_for_windows("${packaging_dir}/windows/README-ru.txt" "${stage}/README-ru.txt" "${utf8_bom}")

# The DLLs the programs need that are not part of Windows: those the cross compiler knows by
# name, and then the ones they need in turn. Each round goes one level deeper; the run-time
# chain is two levels long, so the bound is generous.
set(max_rounds 8)
set(pending ${programs})
set(taken)
if(CMAKE_OBJDUMP AND CMAKE_CXX_COMPILER)
  foreach(round RANGE ${max_rounds})
    set(next)
    foreach(binary ${pending})
      execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${binary}"
        OUTPUT_VARIABLE dump ERROR_QUIET RESULT_VARIABLE dumped)
      if(NOT dumped EQUAL 0)
        continue()
      endif()
      string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
      foreach(import ${imports})
        string(REGEX REPLACE "^DLL Name: *" "" dll "${import}")
        string(STRIP "${dll}" dll)
        if(dll IN_LIST taken)
          continue()
        endif()
        execute_process(COMMAND "${CMAKE_CXX_COMPILER}" "-print-file-name=${dll}"
          OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(IS_ABSOLUTE "${found}" AND EXISTS "${found}")
          list(APPEND taken "${dll}")
          list(APPEND next "${found}")
          file(COPY "${found}" DESTINATION "${stage}")
        endif()
      endforeach()
    endforeach()
    set(pending ${next})
    if(NOT pending)
      break()
    endif()
  endforeach()
endif()

if(CMAKE_STRIP)
  file(GLOB binaries "${stage}/*.exe" "${stage}/*.dll")
  foreach(binary ${binaries})
    execute_process(COMMAND "${CMAKE_STRIP}" --strip-unneeded "${binary}" RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
      message(FATAL_ERROR "pack-zip: could not strip ${binary}")
    endif()
  endforeach()
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${zip}" --format=zip "${folder_name}"
  WORKING_DIRECTORY "${output_dir}" RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "pack-zip: could not write ${zip}")
endif()
list(JOIN taken ", " dll_list)
if(dll_list)
  set(dll_list " (with ${dll_list})")
endif()
message(STATUS "pack-zip: ${zip}${dll_list}")
