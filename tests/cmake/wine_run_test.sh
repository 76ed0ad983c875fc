#!/usr/bin/env bash
# cmake/wine-run with stand-ins for wine64 and wineserver: a test listing that fails or comes
# back empty is tried again up to its bound and then fails loudly; a test run is never repeated.
#   wine_run_test.sh WINE_RUN
set -euo pipefail
wine_run=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stand-in for wine64: wineboot and reg succeed; a program run counts itself and, while
# its count is within the failures it was told, fails (exit 5) or prints nothing; after
# them it prints a listing.
cat >"$work/wine64" <<'STAND_IN'
#!/usr/bin/env bash
case "$1" in
  wineboot) mkdir -p "$WINEPREFIX" && exit 0 ;;
  reg) exit 0 ;;
esac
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
# check NAME FAILURE FAILURES EXPECTED_STATUS EXPECTED_RUNS EXPECTED_OUTPUT ARGS...
check() {
  local name=$1 failure=$2 count=$3 want_status=$4 want_runs=$5 want_output=$6 status=0 output
  shift 6
  rm -f "$work/runs"
  output=$(STAND_IN_DIR=$work STAND_IN_FAILURE=$failure STAND_IN_FAILURES=$count \
    "$wine_run" "$work/prefix" "$work/wine64" "$work/wineserver" "$@" 2>/dev/null) || status=$?
  local runs
  runs=$(cat "$work/runs")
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
check "a listing that works is made once" exit 0 0 1 "$listing" t.exe --gtest_list_tests
check "a failed start is tried again" exit 2 0 3 "$listing" t.exe --gtest_list_tests
check "an empty listing is tried again" empty 1 0 2 "$listing" t.exe --gtest_list_tests
check "a listing that keeps failing fails with its exit" exit 9 5 3 "" t.exe --gtest_list_tests
check "a listing that stays empty fails" empty 9 1 3 "" t.exe --gtest_list_tests
check "a test run is made once even when it fails" exit 1 5 1 "" t.exe --gtest_filter=Suite.Case
check "a test run's output is passed on" exit 0 0 1 "$listing" t.exe --gtest_filter=Suite.Case

[ "$failures" -eq 0 ]
