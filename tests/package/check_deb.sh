#!/usr/bin/env bash
# The Debian package as dpkg-deb sees it: its name, version and architecture, its Depends
# (the Qt 6 libraries found by dpkg-shlibdeps and the platform plugins), and its contents,
# which must be the staged install tree's under /usr with the programs stripped.
#   check_deb.sh DEB BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/checks.sh"
deb=$1
build=$2
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

field() { dpkg-deb -f "$deb" "$1"; }
check "the package is melvik-test" test "$(field Package)" = melvik-test
check "the package's version is $version" test "$(field Version)" = "$version"
check "the package is for this machine" test "$(field Architecture)" = "$(dpkg --print-architecture)"
depends=$(field Depends)
for needed in qt6-qpa-plugins libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc\\+\\+6; do
  check "Depends names $needed: $depends" grep -qE "(^|, )$needed( \(|,|$)" <<<"$depends"
done
check "Depends asks for Qt 6.1 or later: $depends" grep -qE 'libqt6widgets6 \(>= 6\.' <<<"$depends"

# The contents: the install tree's files, under /usr.
scratch=$(scratch_folder)
trap 'rm -rf "$scratch"' EXIT
DESTDIR="$scratch/stage" cmake --install "$build" --prefix /usr >/dev/null
check "the package holds what the install rules install" \
  diff <(cd "$scratch/stage" && find . \( -type f -o -type l \) | sort) \
  <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
dpkg-deb -x "$deb" "$scratch/unpacked"
for program in melvik-test ecr-sim; do
  check "$program is stripped" \
    bash -c '! readelf -S "$1" | grep -q "\.debug_info"' _ "$scratch/unpacked/usr/bin/$program"
done
check "the packaged ecr-sim runs" "$scratch/unpacked/usr/bin/ecr-sim" --version

finish
