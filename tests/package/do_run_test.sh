#!/usr/bin/env bash
# ./do run without a desktop: it says so and fails at once, before installing or building
# anything, instead of letting the program abort.
#   do_run_test.sh SOURCE_DIR
set -uo pipefail
source "$(dirname "$0")/checks.sh"
source_dir=$1

scratch=$(scratch_folder)
trap 'rm -rf "$scratch"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY "$source_dir/do" run >"$scratch/out" 2>&1
status=$?
check "./do run without a desktop fails (status $status)" test "$status" -ne 0
check "./do run without a desktop says why: $(cat "$scratch/out")" \
  grep -q "needs a desktop (neither DISPLAY nor WAYLAND_DISPLAY is set)" "$scratch/out"
check "./do run without a desktop builds nothing" bash -c '! grep -qE "building|installing" "$1"' \
  _ "$scratch/out"
finish
