#!/usr/bin/env bash
# The desktop launcher: a first start creates the user's folder with the example settings, a
# second start keeps the user's file, and the program runs in that folder with the
# launcher's arguments and exit status; every path may hold blanks.
#   launcher_test.sh LAUNCHER EXAMPLE_INI
set -uo pipefail
source "$(dirname "$0")/checks.sh"
launcher=$1
example=$2

scratch=$(scratch_folder)
trap 'rm -rf "$scratch"' EXIT

# An installed tree, as the install rules lay it out, with a stand-in for the program that
# notes where and how it was started.
prefix="$scratch/Program Files"
mkdir -p "$prefix/bin" "$prefix/share/melvik-test"
cp "$launcher" "$prefix/bin/melvik-test-launcher"
cp "$example" "$prefix/share/melvik-test/melvik.ini"
cat >"$prefix/bin/melvik-test" <<'PROGRAM'
#!/bin/sh
pwd >"$MELVIK_RECORD"
for argument in "$@"; do
  printf '%s\n' "$argument" >>"$MELVIK_RECORD"
done
exit "${MELVIK_EXIT:-0}"
PROGRAM
chmod +x "$prefix/bin/melvik-test" "$prefix/bin/melvik-test-launcher"

export MELVIK_RECORD="$scratch/record"
home="$scratch/home of the technician"
mkdir -p "$home"

# run_launcher HOME XDG_CONFIG_HOME ARGS...: the launcher's status; stderr goes to $scratch/err.
run_launcher() {
  local run_home=$1 config_home=$2
  shift 2
  rm -f "$MELVIK_RECORD"
  env -u XDG_CONFIG_HOME HOME="$run_home" ${config_home:+XDG_CONFIG_HOME="$config_home"} \
    "$prefix/bin/melvik-test-launcher" "$@" 2>"$scratch/err"
}

# started_in FOLDER ARGS...: the program ran in FOLDER with exactly ARGS.
started_in() {
  local folder=$1
  shift
  [ -f "$MELVIK_RECORD" ] && diff <(printf '%s\n' "$folder" "$@") "$MELVIK_RECORD" >/dev/null
}

folder="$home/.config/melvik-test"

# First start: the folder and the example appear, the program runs there.
check "the first start succeeds" run_launcher "$home" "" "first argument" second
check "the first start creates the folder" test -d "$folder"
check "the first start copies the example" cmp -s "$example" "$folder/melvik.ini"
check "the program runs in the folder with the arguments" \
  started_in "$folder" "first argument" second

# Second start: the user's own file stays as it is.
printf '[Params]\nSerialPC=3\n' >"$folder/melvik.ini"
check "the second start succeeds" run_launcher "$home" ""
check "the second start keeps the user's file" \
  diff <(printf '[Params]\nSerialPC=3\n') "$folder/melvik.ini"
check "the second start runs the program in the folder" started_in "$folder"

# The program's exit status is the launcher's.
MELVIK_EXIT=7 run_launcher "$home" ""
status=$?
check "the program's exit status comes through (got $status)" test "$status" -eq 7

# XDG_CONFIG_HOME chooses the folder when absolute, and is ignored when relative.
config="$scratch/config home"
check "an absolute XDG_CONFIG_HOME is used" run_launcher "$home" "$config"
check "the folder is made under XDG_CONFIG_HOME" cmp -s "$example" "$config/melvik-test/melvik.ini"
check "the program runs under XDG_CONFIG_HOME" started_in "$config/melvik-test"
other_home="$scratch/other home"
mkdir -p "$other_home"
(cd "$scratch" && run_launcher "$other_home" "relative config")
check "a relative XDG_CONFIG_HOME is ignored" test ! -e "$scratch/relative config"
check "with a relative XDG_CONFIG_HOME the folder goes under HOME" \
  cmp -s "$example" "$other_home/.config/melvik-test/melvik.ini"

# Without the example the program still starts, in the new folder, with its defaults.
rm "$prefix/share/melvik-test/melvik.ini"
bare_home="$scratch/bare home"
mkdir -p "$bare_home"
check "without an example the launcher still starts the program" run_launcher "$bare_home" ""
check "without an example the folder is still made" started_in "$bare_home/.config/melvik-test"
check "without an example no settings file is made" \
  test ! -e "$bare_home/.config/melvik-test/melvik.ini"
check "without an example the launcher says so" grep -q "no example settings" "$scratch/err"

# A folder that cannot be made ends the launcher with an error, without starting the program.
blocked_home="$scratch/blocked home"
mkdir -p "$blocked_home"
touch "$blocked_home/.config"
run_launcher "$blocked_home" ""
status=$?
check "a folder that cannot be made fails the launcher" test "$status" -ne 0
check "a folder that cannot be made starts no program" test ! -e "$MELVIK_RECORD"

finish
