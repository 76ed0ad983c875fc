#!/usr/bin/env bash
# The one driver: ./do run | test | check | bench
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

packages=(build-essential cmake g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev googletest
  xvfb xauth xdotool x11-utils fonts-dejavu-core fonts-liberation)

say() { printf 'do: %s\n' "$*" >&2; }

# MELVIK_JOBS sets how many compilers and tests run at once; every core by default.
jobs=${MELVIK_JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  say "MELVIK_JOBS must be a positive number, not '$jobs'"
  exit 2
fi
# Everything a command's steps print goes into its log; the terminal gets a progress line and
# a summary, and the failing part of the log when a step fails.
do_log=$root/build/do.log

install_missing() {
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

start_log() {  # start_log NAME: build/NAME.log, emptied
  do_log=$root/build/$1.log
  mkdir -p "$root/build"
  : >"$do_log"
}

# Copies its input into the log and keeps one line on the terminal with the step's percentage
# (make's "[ 42%]", ninja's "[12/345]", ctest's "12/345 Test"); without a terminal, one line at
# every quarter.
progress() {  # progress WHAT
  local what=$1 line percent quarter=-1 tty=0
  [ -t 2 ] && tty=1
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$do_log"
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      percent=${BASH_REMATCH[1]}
    elif [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] || [[ $line =~ ^\ *([0-9]+)/([0-9]+)\ Test ]]; then
      percent=$((BASH_REMATCH[1] * 100 / BASH_REMATCH[2]))
    else
      continue
    fi
    if [ $tty -eq 1 ]; then
      printf '\rdo: %s %3d%%' "$what" "$percent" >&2
    elif ((percent / 25 > quarter)); then
      quarter=$((percent / 25))
      say "$what $percent%"
    fi
  done
  [ $tty -eq 0 ] || printf '\r\033[K' >&2
}

log_name() { printf '%s' "${do_log#"$root"/}"; }

# The first error of a failed build with what led to it (but make's progress lines), or the end
# of the log.
show_build_failure() {
  local first
  first=$(grep -n -m 1 -E 'error:|CMake Error|Error [0-9]+' "$do_log" | cut -d: -f1 || true)
  if [ -n "$first" ]; then
    sed -n "$((first > 10 ? first - 10 : 1)),$((first + 30))p" "$do_log" | grep -v '^\[ *[0-9]*%\]' >&2
  else
    tail -n 40 "$do_log" >&2
  fi
  say "the whole log: $(log_name)"
}

configure() {  # configure DIR [cmake args...]
  local dir=$1
  shift
  mkdir -p "${do_log%/*}"
  printf '== configure %s\n' "$dir" >>"$do_log"
  if ! cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMELVIK_WERROR=ON "$@" \
    >>"$do_log" 2>&1; then
    say "configuring $dir failed"
    show_build_failure
    exit 1
  fi
}

build() {  # build DIR [--target TARGET] [cmake args...]
  local dir=$1 started=$SECONDS target=()
  shift
  if [ "${1:-}" = --target ]; then
    target=(--target "$2")
    shift 2
  fi
  configure "$dir" "$@"
  printf '== build %s\n' "$dir" >>"$do_log"
  if ! cmake --build "$dir" "${target[@]}" -j "$jobs" 2>&1 | progress "building $dir"; then
    say "building $dir failed"
    show_build_failure
    exit 1
  fi
  say "built $dir in $((SECONDS - started)) s"
}

# What each failed test printed, from ctest's output in the log, a screenful at most per test.
show_failed_tests() {  # show_failed_tests FIRST_LOG_LINE
  tail -n +"$1" "$do_log" | awk '
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { shown = /\*\*\*/ && !/\*\*\*Skipped/; lines = 0; if (shown) print; next }
    /^ +Start +[0-9]+: / || /^[0-9]+% tests passed/ { shown = 0; next }
    shown && lines++ < 40 { print }' >&2
  tail -n +"$1" "$do_log" | sed -n '/^The following tests FAILED:/,$p' >&2
}

run_tests() {  # run_tests DIR
  local dir=$1 first result skipped seconds
  first=$(($(wc -l <"$do_log") + 1))
  printf '== ctest %s\n' "$dir" >>"$do_log"
  if (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600) 2>&1 |
    progress "testing $dir"; then
    result=$(tail -n +"$first" "$do_log" | grep -E '^[0-9]+% tests passed' || true)
    skipped=$(tail -n +"$first" "$do_log" | sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p')
    seconds=$(tail -n +"$first" "$do_log" | sed -n 's/^Total Test time (real) = *\([0-9]*\).*/\1/p')
    say "all ${result##* } tests of $dir passed in ${seconds:-?} s"
    [ -z "$skipped" ] || say "skipped: $(printf '%s' "$skipped" | tr '\n' ' ')"
    say "log: $(log_name)"
  else
    show_failed_tests "$first"
    say "tests failed in $dir; the whole log: $(log_name)"
    exit 1
  fi
}

cmd_test() {
  install_missing
  start_log test
  build build
  run_tests build
}

check_packages=(clang clang-format clang-tidy libclang-rt-14-dev)
fuzz_seconds=${MELVIK_FUZZ_SECONDS:-30}

# The project's own C++ sources: the tracked ones, or in a copy without git every one outside
# the build folders.
own_sources() {
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -- '*.cpp' '*.h'
  else
    (cd "$root" && find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print |
      sed 's|^\./||')
  fi
}

check_format() {
  printf '== clang-format\n' >>"$do_log"
  if ! (cd "$root" && own_sources | xargs clang-format --dry-run -Werror) >>"$do_log" 2>&1; then
    grep -E 'error:' "$do_log" | sed 's/: error: .*//' | sort -u >&2
    say "these files are not formatted as .clang-format says (clang-format -i FILE); log: $(log_name)"
    exit 1
  fi
  say "formatting: clean"
}

# The sources that a build folder's compile commands hold, one absolute path a line, sorted.
compiled_in() {  # compiled_in DIR
  sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$1/compile_commands.json" | sort -u
}

# The lines of the first list that the second has (-12) or has not (-23).
lines_in() { comm "$1" <(printf '%s\n' "$2" | sed '/^$/d') <(printf '%s\n' "$3" | sed '/^$/d'); }

tidy_with() {  # tidy_with DIR SOURCES
  printf '%s\n' "$2" | sed '/^$/d' | xargs -r -P "$jobs" -n 4 clang-tidy -p "$root/$1" --quiet \
    --extra-arg=-Wno-unknown-warning-option 2>>"$do_log"
}

# clang-tidy over every source of the tree, each with the compile commands of the build that
# compiles it: build/ for everything but the fuzz targets, which only build-fuzz/ has.
check_tidy() {
  local sources in_build in_fuzz rest findings
  printf '== clang-tidy\n' >>"$do_log"
  sources=$(cd "$root" && own_sources | grep '\.cpp$' | sed "s|^|$root/|" | sort)
  in_build=$(lines_in -12 "$sources" "$(compiled_in "$root/build")")
  rest=$(lines_in -23 "$sources" "$in_build")
  in_fuzz=$(lines_in -12 "$rest" "$(compiled_in "$root/build-fuzz")")
  rest=$(lines_in -23 "$rest" "$in_fuzz")
  findings=$({
    tidy_with build "$in_build"
    tidy_with build-fuzz "$in_fuzz"
  } | tee -a "$do_log" | grep -E '(warning|error): ' | sort -u || true)
  [ -z "$rest" ] || findings+=$'\n'$(printf '%s: compiled by neither build/ nor build-fuzz/\n' $rest)
  if [ -n "${findings//$'\n'/}" ]; then
    printf '%s\n' "$findings" | sed "/^$/d; s|^$root/||" >&2
    say "clang-tidy: findings above; log: $(log_name)"
    exit 1
  fi
  say "clang-tidy: clean"
}

cmd_check() {
  packages+=("${check_packages[@]}")
  install_missing
  start_log check
  check_format
  # The compile commands of the ordinary and of the fuzz build, for clang-tidy; the fuzz
  # targets need clang's libFuzzer.
  configure build
  CC=clang CXX=clang++ configure build-fuzz -DMELVIK_FUZZ=ON
  check_tidy
  build build-sanitize -DMELVIK_SANITIZE=ON
  # Leaks are errors, but for what a library below Qt keeps on purpose (tests/support/lsan.supp).
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$root/tests/support/lsan.supp:print_suppressions=0 \
    run_tests build-sanitize
  # Only the fuzz targets are built in that tree.
  build build-fuzz --target melvik_fuzzers
  if ! tests/fuzz/run-fuzzers build-fuzz "$fuzz_seconds" >>"$do_log" 2>&1; then
    tail -n 40 "$do_log" >&2
    say "fuzzing found a fault; the whole log: $(log_name)"
    exit 1
  fi
  say "fuzzing: $fuzz_seconds s for each target, nothing found"
}

cmd_bench() {
  install_missing
  build build
  local b found=0
  for b in build/bench/bench_*; do
    [ -x "$b" ] || continue
    found=1
    say "running $b"
    "$b" || say "$b reported a failure (benchmarks never fail the build)"
  done
  [ $found -eq 1 ] || say "no benchmarks built yet"
}

cmd_run() {
  install_missing
  build build
  local scratch register_pid scale_pid register_slave= scale_slave= log
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/melvik-run.XXXXXX")
  # The simulators (while they are still our jobs) and the scratch folder go with the script,
  # however it ends; the folder is expanded now, as the function's locals are gone by then.
  trap "kill \$(jobs -p) 2>/dev/null || true; rm -rf '$scratch'" EXIT
  build/sim/ecr-sim register --pty >"$scratch/register.log" 2>&1 &
  register_pid=$!
  # Ten requests a second apart, then 15 s of silence: with Timeout=10 the scale window shows
  # green for each answer and red once in every pause.
  build/sim/ecr-sim scale-client --pty --period 1000 --burst 10 --pause 15000 \
    --expect-weight 012,500 >"$scratch/scale-client.log" 2>&1 &
  scale_pid=$!
  # Each prints the path of its pseudo-terminal first.
  for _ in $(seq 50); do
    register_slave=$(head -n 1 "$scratch/register.log" 2>/dev/null || true)
    scale_slave=$(head -n 1 "$scratch/scale-client.log" 2>/dev/null || true)
    [ -n "$register_slave" ] && [ -n "$scale_slave" ] && break
    sleep 0.1
  done
  if [ -z "$register_slave" ] || [ -z "$scale_slave" ]; then
    say "the simulators did not start"
    cat "$scratch/register.log" "$scratch/scale-client.log" >&2
    exit 1
  fi
  printf '[Params]\nSerialPC=1\nSpeedPC=38400\nSerialScale=2\nTimeout=10\nWeight=12,5\n\n[Ports]\nCOM1=%s\nCOM2=%s\n' \
    "$register_slave" "$scale_slave" >"$scratch/melvik.ini"
  say "register simulator on $register_slave (COM1), scale client on $scale_slave (COM2)"
  say "settings in $scratch/melvik.ini"
  # Ctrl+C reaches the simulators as well; the script goes on and prints what they counted.
  trap : INT
  if [ -x build/app/melvik-test ]; then
    (cd "$scratch" && "$root/build/app/melvik-test") || true
  else
    say "the program is not built yet; the simulators run until Ctrl+C"
    wait "$register_pid" "$scale_pid" || true
  fi
  kill -TERM "$register_pid" "$scale_pid" 2>/dev/null || true
  wait "$register_pid" "$scale_pid" 2>/dev/null || true
  say "simulator summaries:"
  for log in register scale-client; do
    tail -n +2 "$scratch/$log.log" >&2
  done
}

case "${1:-}" in
  run) cmd_run ;;
  test) cmd_test ;;
  check) cmd_check ;;
  bench) cmd_bench ;;
  *) echo "usage: ./do run|test|check|bench" >&2; exit 2 ;;
esac
