#!/usr/bin/env bash
# The install rules: a staged install (DESTDIR, prefix /usr) holds exactly the expected
# files; the programs run from it without a run path; the desktop entry, the icons, the
# manual pages and the example settings are what they claim to be; and the installed
# launcher finds the installed example.
#   install_tree_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
source "$(dirname "$0")/checks.sh"
build=$1
source_dir=$2

scratch=$(scratch_folder)
trap 'rm -rf "$scratch"' EXIT
stage="$scratch/stage"
if ! DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log" >&2
  fail "cmake --install"
  finish
fi
root="$stage/usr"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
icon_sizes=(16 32 48 64 128 256)

# Every file and link, nothing more.
expected=(
  bin/ecr-sim
  bin/melvik-cli
  bin/melvik-test
  bin/melvik-test-launcher
  share/applications/melvik-test.desktop
  share/doc/melvik-test/README.md
  share/doc/melvik-test/melvik.ini
  share/man/man1/ecr-sim.1.gz
  share/man/man1/melvik-test-launcher.1.gz
  share/man/man1/melvik-test.1.gz
  share/man/ru/man1/melvik-test-launcher.1.gz
  share/man/ru/man1/melvik-test.1.gz
  share/melvik-test/melvik.ini
)
for size in "${icon_sizes[@]}"; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/melvik-test.png")
done
for shot in "$source_dir"/docs/*.png; do
  [ -e "$shot" ] && expected+=("share/doc/melvik-test/docs/$(basename "$shot")")
done
check "the installed files are exactly the expected ones" \
  diff <(printf '%s\n' "${expected[@]}" | sort) \
  <(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)

# The programs: executable, no run path, and the simulator answers from the staged tree.
for program in melvik-test ecr-sim melvik-test-launcher; do
  check "$program is executable" test -x "$root/bin/$program"
done
for program in melvik-test ecr-sim; do
  check "$program carries no run path" \
    bash -c '! readelf -d "$1" | grep -qE "R(UN)?PATH"' _ "$root/bin/$program"
done
check "the installed ecr-sim tells its version" \
  diff <(echo "ecr-sim $version") <("$root/bin/ecr-sim" --version)

# The desktop entry: valid, named as the tool is, starting the installed launcher with the
# installed icon.
desktop="$root/share/applications/melvik-test.desktop"
check "the desktop entry is valid" desktop-file-validate "$desktop"
for line in "Name=Тест связи с ЭККА" "Name[ru]=Тест связи с ЭККА" "Categories=Utility;" \
  "Exec=melvik-test-launcher" "Icon=melvik-test" "Terminal=false" "Type=Application"; do
  check "the desktop entry has $line" grep -qxF "$line" "$desktop"
done

# Each icon is a PNG of the size its folder names (width and height from its IHDR chunk).
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" \
    $5*16777216 + $6*65536 + $7*256 + $8 }'
}
for size in "${icon_sizes[@]}"; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/melvik-test.png"
  check "the ${size} px icon is a PNG" \
    diff <(printf '\211PNG\r\n\032\n' | od -An -tx1) <(head -c 8 "$icon" | od -An -tx1)
  check "the ${size} px icon is ${size}x${size}" test "$(png_size "$icon")" = "${size}x${size}"
done

# Manual pages: each one renders without a warning; the launcher's pages lead to the tool's.
for page in man1/melvik-test.1.gz man1/ecr-sim.1.gz ru/man1/melvik-test.1.gz; do
  warnings=$(zcat "$root/share/man/$page" | groff -k -man -Tutf8 -ww -z 2>&1)
  check "the manual page $page renders cleanly${warnings:+: $warnings}" test -z "$warnings"
done
for page in man1/melvik-test-launcher.1.gz ru/man1/melvik-test-launcher.1.gz; do
  check "the manual page $page leads to the tool's" \
    test "$(readlink "$root/share/man/$page")" = melvik-test.1.gz
  check "the manual page $page resolves" test -f "$root/share/man/$page"
done

# The example settings and the user guide, unchanged.
check "the documented example is the source's" \
  cmp -s "$source_dir/packaging/melvik.ini" "$root/share/doc/melvik-test/melvik.ini"
check "the launcher's example is the source's" \
  cmp -s "$source_dir/packaging/melvik.ini" "$root/share/melvik-test/melvik.ini"
check "the user guide is the README" \
  cmp -s "$source_dir/README.md" "$root/share/doc/melvik-test/README.md"

# The installed launcher finds the installed example: the program is swapped for a stand-in
# that notes its folder, as the tool itself would open a window.
printf '#!/bin/sh\npwd >"$MELVIK_RECORD"\n' >"$root/bin/melvik-test"
home="$scratch/home"
mkdir -p "$home"
MELVIK_RECORD="$scratch/record" HOME="$home" XDG_CONFIG_HOME="" "$root/bin/melvik-test-launcher"
check "the installed launcher starts the program in the user's folder" \
  diff <(echo "$home/.config/melvik-test") "$scratch/record"
check "the installed launcher copies the installed example" \
  cmp -s "$root/share/melvik-test/melvik.ini" "$home/.config/melvik-test/melvik.ini"

finish
