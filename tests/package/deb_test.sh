#!/usr/bin/env bash
# Builds the Debian package of the build folder into a scratch folder, as ./do package does,
# and checks it (check_deb.sh, lintian included). CPack first brings the build up to date,
# which costs nothing once ctest runs.
#   deb_test.sh BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/checks.sh"
build=$(cd "$1" && pwd)

scratch=$(scratch_folder)
trap 'rm -rf "$scratch"' EXIT
if ! (cd "$build" && cpack -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1); then
  cat "$scratch/cpack.log" >&2
  fail "cpack builds the package"
  finish
fi
debs=("$scratch"/*.deb)
check "cpack makes one package" test "${#debs[@]}" -eq 1 -a -f "${debs[0]}"
[ -f "${debs[0]}" ] && bash "$(dirname "$0")/check_deb.sh" "${debs[0]}" "$build" ||
  fail "check_deb.sh ${debs[0]##*/}"
finish
