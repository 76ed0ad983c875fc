#!/usr/bin/env bash
# The Windows zip: from a Windows build folder it packs, in one folder named by the version,
# the program, the register simulator and the console program when the build made them, the
# Windows example settings byte for byte, and the Russian guide as UTF-8 with a byte order
# mark and CRLF line ends; with a real cross-built program, also the MinGW run-time DLLs it
# imports, stripped. The real Windows build, when there is one, must pack every program it
# defines.
#   windows_zip_test.sh SOURCE_DIR [WINDOWS_BUILD_DIR]
set -uo pipefail
source "$(dirname "$0")/checks.sh"
source_dir=$1
windows_build=${2:-}
pack="$source_dir/packaging/windows/pack-zip.cmake"
guide="$source_dir/packaging/windows/README-ru.txt"
settings="$source_dir/packaging/windows/melvik.ini"
optional_programs=(sim/ecr-sim.exe cli/melvik-cli.exe)

scratch=$(scratch_folder)
trap 'rm -rf "$scratch"' EXIT

# pack BUILD_DIR: packs into $scratch/out and unpacks into $scratch/unpacked; sets folder to
# the unpacked folder.
pack() {
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$1/CMakeCache.txt")
  folder="$scratch/unpacked/melvik-test-$version-windows"
  rm -rf "$scratch/out" "$scratch/unpacked"
  cmake -DBUILD_DIR="$1" -DOUTPUT_DIR="$scratch/out" -P "$pack" >"$scratch/pack.log" 2>&1 &&
    mkdir -p "$scratch/unpacked" &&
    (cd "$scratch/unpacked" && cmake -E tar xf "$scratch/out/melvik-test-$version-windows.zip")
}

# windows_text SOURCE UNPACKED PREFIX: UNPACKED is PREFIX and SOURCE with CRLF line ends.
windows_text() {
  cmp -s <(printf '%s' "$3"; sed 's/$/\r/' "$1") "$2"
}

# Text that Notepad of any Windows shows right: valid UTF-8 behind a byte order mark, every
# line ended by CRLF, no LF or CR alone.
has_bom() { test "$(head -c 3 "$1" | od -An -tx1 | tr -d ' ')" = efbbbf; }
valid_utf8() { iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1; }
only_crlf() {
  local lf crlf cr
  lf=$(tr -cd '\n' <"$1" | wc -c)
  cr=$(tr -cd '\r' <"$1" | wc -c)
  crlf=$(grep -c $'\r$' "$1")
  test "$lf" -gt 0 && test "$lf" -eq "$crlf" && test "$cr" -eq "$crlf" &&
    test "$(tail -c 2 "$1" | od -An -tx1 | tr -d ' ')" = 0d0a
}
notepad_text() {  # notepad_text WHAT FILE
  check "$1 begins with a UTF-8 byte order mark" has_bom "$2"
  check "$1 is valid UTF-8" valid_utf8 "$2"
  check "$1 ends every line with CRLF, no LF or CR alone" only_crlf "$2"
}

# The checks themselves catch what they are there to catch.
printf '\xef\xbb\xbfa\r\nb\n' >"$scratch/lone-lf.txt"
printf '\xef\xbb\xbfa\r\n\xd0\r\n' >"$scratch/cut-letter.txt"
printf 'a\r\n' >"$scratch/no-mark.txt"
if only_crlf "$scratch/lone-lf.txt"; then fail "a lone LF is not found"; fi
if valid_utf8 "$scratch/cut-letter.txt"; then fail "a cut UTF-8 letter is not found"; fi
if has_bom "$scratch/no-mark.txt"; then fail "a missing byte order mark is not found"; fi

# Windows build folders as the cross build leaves them; the programs are stand-ins here.
# Each case: a label, then the programs the build made.
cases=(
  "the program alone|app/melvik-test.exe"
  "the whole kit|app/melvik-test.exe sim/ecr-sim.exe cli/melvik-cli.exe"
)
for entry in "${cases[@]}"; do
  label=${entry%%|*}
  read -r -a made <<<"${entry#*|}"
  fake="$scratch/build win"
  rm -rf "$fake"
  expected=(README-ru.txt melvik.ini)
  for program in "${made[@]}"; do
    mkdir -p "$fake/$(dirname "$program")"
    printf 'MZ stand-in for %s\n' "$program" >"$fake/$program"
    expected+=("$(basename "$program")")
  done
  printf 'CMAKE_PROJECT_VERSION:STATIC=9.87\n' >"$fake/CMakeCache.txt"

  check "$label: the zip is packed" pack "$fake"
  check "$label: the zip holds exactly ${expected[*]}" \
    diff <(printf '%s\n' "${expected[@]}" | sort) <(ls "$folder" | sort)
  for program in "${made[@]}"; do
    check "$label: $program goes in unchanged" \
      cmp -s "$fake/$program" "$folder/$(basename "$program")"
  done
  check "$label: the settings go in as shipped" cmp -s "$settings" "$folder/melvik.ini"
  check "$label: the guide is the source's, with a byte order mark and CRLF line ends" \
    windows_text "$guide" "$folder/README-ru.txt" $'\xef\xbb\xbf'
done
notepad_text "the packed guide" "$folder/README-ru.txt"
notepad_text "the packed settings" "$folder/melvik.ini"

# Without the program there is nothing to pack, whatever else the build made.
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
  rm -rf "$fake/sim" "$fake/cli"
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

# The real Windows build: every program it defines is in its zip, and nothing but Windows
# itself is needed beside them.
if [ -n "$windows_build" ] && [ -f "$windows_build/app/melvik-test.exe" ]; then
  check "the Windows build is packed" pack "$windows_build"
  check "its zip holds the program" test -f "$folder/melvik-test.exe"
  for program in "${optional_programs[@]}"; do
    if grep -q "^build $program:" "$windows_build/build.ninja" 2>/dev/null; then
      check "the Windows build defines $program: its zip holds it" \
        test -f "$folder/$(basename "$program")"
    else
      echo "the Windows build does not define $program"
    fi
  done
  check "its zip holds no DLL: the programs are self-contained" \
    bash -c '! ls "$1" | grep -qi "\.dll$"' _ "$folder"
else
  echo "no Windows build: its zip is not tried"
fi

finish
