#!/usr/bin/env bash
# cmake/wine-run with stand-ins for wine64 and wineserver: a test listing that fails or comes
# back empty is tried again up to its bound and then fails loudly; a test run is never repeated.
#   wine_run_test.sh WINE_RUN
set -euo pipefail
wine_run=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stand-in for wine64: the first STAND_IN_BOOT_FAILURES makings of the prefix fail (exit
# 7), later ones and reg succeed; a program run counts itself and, while its count is within
# STAND_IN_FAILURES, fails (exit 5) or prints nothing (STAND_IN_FAILURE=empty); after them it
# prints a listing.
cat >"$work/wine64" <<'STAND_IN'
#!/usr/bin/env bash
if [ "$1" = wineboot ] && [ "${2:-}" = -i ]; then
  boots=$(($(cat "$STAND_IN_DIR/boots" 2>/dev/null || echo 0) + 1))
  echo "$boots" >"$STAND_IN_DIR/boots"
  [ "$boots" -gt "$STAND_IN_BOOT_FAILURES" ] || exit 7
  mkdir -p "$WINEPREFIX"
  exit 0
fi
[ "$1" != reg ] || echo "$*" >>"$STAND_IN_DIR/registry"
case "$1" in wineboot | reg) exit 0 ;; esac
runs=$(($(cat "$STAND_IN_DIR/runs" 2>/dev/null || echo 0) + 1))
echo "$runs" >"$STAND_IN_DIR/runs"
if [ "$runs" -le "$STAND_IN_FAILURES" ]; then
  [ "$STAND_IN_FAILURE" = empty ] && exit 0
  exit 5
fi
printf 'Suite.\n  Case\n'
STAND_IN
printf '#!/usr/bin/env bash\nexit 0\n' >"$work/wineserver"
chmod +x "$work/wine64" "$work/wineserver"

failures=0
# check NAME BOOT_FAILURES FAILURE FAILURES EXPECTED_STATUS EXPECTED_RUNS EXPECTED_OUTPUT ARGS...
# Every case starts without a prefix.
check() {
  local name=$1 boot_failures=$2 failure=$3 count=$4 want_status=$5 want_runs=$6 want_output=$7
  local status=0 output runs
  shift 7
  rm -rf "$work/runs" "$work/boots" "$work/registry" "$work/prefix" "$work/prefix".*
  output=$(STAND_IN_DIR=$work STAND_IN_BOOT_FAILURES=$boot_failures STAND_IN_FAILURE=$failure \
    STAND_IN_FAILURES=$count "$wine_run" "$work/prefix" "$work/wine64" "$work/wineserver" "$@" \
    2>/dev/null) || status=$?
  runs=$(cat "$work/runs" 2>/dev/null || echo 0)
  if [ "$status" != "$want_status" ] || [ "$runs" != "$want_runs" ] ||
    [ "$output" != "$want_output" ]; then
    printf 'FAIL %s: exit %s (want %s), %s runs (want %s), output "%s" (want "%s")\n' \
      "$name" "$status" "$want_status" "$runs" "$want_runs" "$output" "$want_output"
    failures=$((failures + 1))
  else
    printf 'ok   %s\n' "$name"
  fi
}

listing=$'Suite.\n  Case'
list=(t.exe --gtest_list_tests)
run=(t.exe --gtest_filter=Suite.Case)
check "a listing that works is made once" 0 exit 0 0 1 "$listing" "${list[@]}"
check "a failed start is tried again" 0 exit 2 0 3 "$listing" "${list[@]}"
check "an empty listing is tried again" 0 empty 1 0 2 "$listing" "${list[@]}"
check "a listing that keeps failing fails with its exit" 0 exit 9 5 3 "" "${list[@]}"
check "a listing that stays empty fails" 0 empty 9 1 3 "" "${list[@]}"
check "a prefix that failed to be made is made again" 1 exit 0 0 1 "$listing" "${list[@]}"
check "a prefix that cannot be made fails the listing" 9 exit 0 7 0 "" "${list[@]}"
check "a test run is made once even when it fails" 0 exit 1 5 1 "" "${run[@]}"
check "a test run's output is passed on" 0 exit 0 0 1 "$listing" "${run[@]}"
check "a test run without a prefix fails" 1 exit 0 7 0 "" "${run[@]}"

# The graphics driver goes into the prefix's registry with the port mapping, only when asked.
graphics_set() { grep -q 'HKCU\\Software\\Wine\\Drivers /v Graphics /d null' "$work/registry"; }
check "a prefix made for a display" 0 exit 0 0 1 "$listing" "${run[@]}"
if graphics_set || ! grep -q 'Ports /v COM1' "$work/registry"; then
  echo "FAIL the prefix for a display: $(cat "$work/registry")"
  failures=$((failures + 1))
fi
MELVIK_WINE_GRAPHICS=null check "a prefix made with the null driver" 0 exit 0 0 1 "$listing" \
  "${run[@]}"
if ! graphics_set || ! grep -q 'Ports /v COM1' "$work/registry"; then
  echo "FAIL the prefix with the null driver: $(cat "$work/registry")"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]
