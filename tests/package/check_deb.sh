#!/usr/bin/env bash
# The Debian package as dpkg-deb and lintian see it: its name, version, architecture and
# maintainer, its Depends (the Qt 6 libraries found by dpkg-shlibdeps and the platform
# plugins), its contents, which must be the staged install tree's under /usr with the
# programs stripped, and lintian's verdict: no error, and no hardening missing from any
# program. Lintian's warnings and notes are listed.
#   check_deb.sh DEB BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/checks.sh"
deb=$1
build=$2
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

maintainer=$(sed -n 's/^MELVIK_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")

field() { dpkg-deb -f "$deb" "$1"; }
check "the package is melvik-test" test "$(field Package)" = melvik-test
check "the maintainer is the build's: $maintainer" test "$(field Maintainer)" = "$maintainer"
check "the maintainer is no local address" bash -c '! grep -qi "@localhost" <<<"$1"' _ \
  "$(field Maintainer)"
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
check "the package carries the Russian guide as in the source" \
  cmp -s "$(dirname "$0")/../../packaging/windows/README-ru.txt" \
  "$scratch/unpacked/usr/share/doc/melvik-test/README-ru.txt"

# Lintian, with its notes (-I), where the hardening tags are.
if command -v lintian >/dev/null; then
  verdict=$(lintian -I --tag-display-limit 0 "$deb" 2>&1 | grep -E '^[EWIXP]: ' || true)
  [ -z "$verdict" ] || printf 'lintian:\n%s\n' "$verdict"
  check "lintian finds no error" bash -c '! grep -q "^E: " <<<"$1"' _ "$verdict"
  # hardening-no-fortify-functions is only a note, and lintian gives it to a program built
  # with _FORTIFY_SOURCE that happens to call none of the checked functions.
  check "lintian finds every program hardened" \
    bash -c '! grep " hardening-" <<<"$1" | grep -qv "^I: .*hardening-no-fortify-functions"' _ \
    "$verdict"
else
  fail "lintian is not installed (./do installs it)"
fi

finish
