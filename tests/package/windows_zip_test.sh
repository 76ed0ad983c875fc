#!/usr/bin/env bash
# The Windows zip: from a Windows build folder it packs the program, the example settings
# with CRLF line ends and the Russian read-me as UTF-8 with a byte order mark and CRLF, in one
# folder named by the version; with a real cross-built program, also the MinGW run-time DLLs
# it imports, stripped.
#   windows_zip_test.sh SOURCE_DIR
set -uo pipefail
source "$(dirname "$0")/checks.sh"
source_dir=$1
pack="$source_dir/packaging/windows/pack-zip.cmake"

scratch=$(scratch_folder)
trap 'rm -rf "$scratch"' EXIT

# pack BUILD_DIR: packs into $scratch/out and unpacks into $scratch/unpacked.
pack() {
  rm -rf "$scratch/out" "$scratch/unpacked"
  cmake -DBUILD_DIR="$1" -DOUTPUT_DIR="$scratch/out" -P "$pack" >"$scratch/pack.log" 2>&1 &&
    mkdir -p "$scratch/unpacked" &&
    (cd "$scratch/unpacked" && cmake -E tar xf "$scratch/out/melvik-test-9.87-windows.zip")
}

# windows_text SOURCE UNPACKED PREFIX: UNPACKED is PREFIX and SOURCE with CRLF line ends.
windows_text() {
  cmp -s <(printf '%s' "$3"; sed 's/$/\r/' "$1") "$2"
}

# A Windows build folder as the cross build leaves it; the program is a stand-in here.
fake="$scratch/build win"
mkdir -p "$fake/app"
printf 'MZ stand-in for the program\n' >"$fake/app/melvik-test.exe"
printf 'CMAKE_PROJECT_VERSION:STATIC=9.87\n' >"$fake/CMakeCache.txt"

check "the zip is packed" pack "$fake"
folder="$scratch/unpacked/melvik-test-9.87-windows"
check "the zip holds the program, the settings and the read-me" \
  diff <(printf '%s\n' README-ru.txt melvik-test.exe melvik.ini) <(ls "$folder")
check "the program goes in unchanged" cmp -s "$fake/app/melvik-test.exe" "$folder/melvik-test.exe"
check "the settings have CRLF line ends" \
  windows_text "$source_dir/packaging/melvik.ini" "$folder/melvik.ini" ""
check "the read-me is UTF-8 with a byte order mark and CRLF line ends" \
  windows_text "$source_dir/packaging/windows/README-ru.txt" "$folder/README-ru.txt" $'\xef\xbb\xbf'

# Without the program there is nothing to pack.
rm "$fake/app/melvik-test.exe"
if pack "$fake"; then
  fail "a missing program fails the packing"
fi
# CMake wraps long messages: the words are compared with the lines joined.
check "a missing program is named" \
  grep -q "melvik-test.exe is not built" <(tr -s '\n ' ' ' <"$scratch/pack.log")

# With the cross compiler at hand: a real program that imports the C++ run-time DLLs.
cross=$(command -v x86_64-w64-mingw32-g++-posix || true)
if [ -n "$cross" ]; then
  printf '#include <iostream>\nint main() { std::cout << "hi"; }\n' >"$scratch/hello.cpp"
  "$cross" "$scratch/hello.cpp" -o "$fake/app/melvik-test.exe"
  {
    echo "CMAKE_OBJDUMP:FILEPATH=$(command -v x86_64-w64-mingw32-objdump)"
    echo "CMAKE_CXX_COMPILER:FILEPATH=$cross"
    echo "CMAKE_STRIP:FILEPATH=$(command -v x86_64-w64-mingw32-strip)"
  } >>"$fake/CMakeCache.txt"
  check "a cross-built program is packed" pack "$fake"
  for dll in libstdc++-6.dll libgcc_s_seh-1.dll; do
    check "the zip holds $dll" test -f "$folder/$dll"
    check "$dll is stripped" test "$(stat -c %s "$folder/$dll")" -lt \
      "$(stat -c %s "$("$cross" -print-file-name="$dll")")"
  done
  check "no Windows system DLL is packed" bash -c '! ls "$1" | grep -qi kernel32' _ "$folder"
else
  echo "no MinGW-w64 cross compiler: the DLL collection is not tried"
fi

finish
