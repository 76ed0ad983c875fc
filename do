#!/usr/bin/env bash
# The one driver: ./do run | run-win | test | check | bench | package | screenshots
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

packages=(build-essential cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev
  libgtest-dev libgmock-dev googletest
  xvfb xauth xdotool x11-utils libx11-dev fonts-dejavu-core fonts-liberation
  desktop-file-utils groff-base lintian
  g++-mingw-w64-x86-64 wine wine64)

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

# The first error of a failed build with what led to it (but the progress lines), or the end
# of the log.
show_build_failure() {
  local first
  first=$(grep -n -m 1 -E 'error:|CMake Error|^FAILED: ' "$do_log" | cut -d: -f1 || true)
  if [ -n "$first" ]; then
    sed -n "$((first > 10 ? first - 10 : 1)),$((first + 30))p" "$do_log" |
      grep -v -E '^\[ *[0-9]+(%|/[0-9]+)\]' >&2 || true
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
  # Ninja runs a rule that several targets share once; make copies it into each of them. A
  # folder configured for another generator is configured afresh.
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$dir/CMakeCache.txt"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
  if ! cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMELVIK_WERROR=ON "$@" \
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

# What each failed test printed, from ctest's output in the log, a screenful at most per test,
# and any error that stopped ctest itself (a test listing that failed stops it before any test).
show_failed_tests() {  # show_failed_tests FIRST_LOG_LINE
  tail -n +"$1" "$do_log" | awk '
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { shown = /\*\*\*/ && !/\*\*\*Skipped/; lines = 0; if (shown) print; next }
    /^wine-run: / { print; next }
    /^CMake Error/ { shown = 1; lines = 0; print; next }
    /^Errors while running CTest/ { print; shown = 0; next }
    /^ +Start +[0-9]+: / || /^[0-9]+% tests passed/ { shown = 0; next }
    shown && lines++ < 40 { print }' >&2
  tail -n +"$1" "$do_log" | sed -n '/^The following tests FAILED:/,$p' >&2
}

run_tests() {  # run_tests DIR [ctest args...]
  local dir=$1 first result skipped seconds
  shift
  first=$(($(wc -l <"$do_log") + 1))
  printf '== ctest %s\n' "$dir" >>"$do_log"
  if (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600 "$@") 2>&1 |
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

# The Windows build: MinGW-w64 cross-build, its tests under Wine in build-win's own prefix.
build_windows() {
  build build-win -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
}

# The tests stop build-win's Wine server themselves (a ctest fixture); the same step runs
# again however the script ends, so an interrupted run leaves no server behind.
stop_windows_wine() {
  (cd "$root/build-win" && ctest -R '^(wine_server_stop|forms_wine_stop)$' >/dev/null 2>&1) || true
}

# On a loaded machine Wine now and then fails to start a test program, or reports the hang-up
# of a pseudo-terminal a moment late; a test that fails gets one more run there, and every
# test that needed it is named in the summary, as is every program whose listing wine-run had
# to make again.
run_windows_tests() {
  trap stop_windows_wine EXIT
  local first retried relisted
  first=$(($(wc -l <"$do_log") + 1))
  run_tests build-win --repeat until-pass:2
  retried=$(tail -n +"$first" "$do_log" | sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .*\*\*\*Failed.*/\1/p' |
    sort -u)
  [ -z "$retried" ] || say "passed on their second run under Wine: $(printf '%s' "$retried" | tr '\n' ' ')"
  relisted=$(tail -n +"$first" "$do_log" | sed -n 's/^wine-run: listing the tests of \([^ ]*\) failed.*/\1/p' |
    sort -u)
  [ -z "$relisted" ] || say "listed on a later attempt under Wine: $(printf '%s' "$relisted" | tr '\n' ' ')"
}

cmd_test() {
  install_missing
  start_log test
  build build
  # Built first: the Linux suite runs the Windows program end to end under Wine.
  build_windows
  run_tests build
  run_windows_tests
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

tidy_with() {  # tidy_with DIR SOURCES [clang-tidy args...]
  local dir=$1 list=$2
  shift 2
  printf '%s\n' "$list" | sed '/^$/d' | xargs -r -P "$jobs" -n 4 clang-tidy -p "$root/$dir" --quiet \
    --extra-arg=-Wno-unknown-warning-option "$@" 2>>"$do_log"
}

# clang reads the Windows build's sources as the MinGW compiler does: its target, and the C++
# library of the compiler that the toolchain file names.
mingw_tidy_args() {
  local gcc_dir
  gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
  printf '%s\n' --extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-nostdinc++ \
    "--extra-arg=-isystem$gcc_dir/include/c++" \
    "--extra-arg=-isystem$gcc_dir/include/c++/x86_64-w64-mingw32" \
    "--extra-arg=-isystem$gcc_dir/include/c++/backward"
}

# clang-tidy over every source of the tree, each with the compile commands of the build that
# compiles it: build/ for everything but the fuzz targets, which only build-fuzz/ has, and the
# Windows backends, which only build-win/ has.
check_tidy() {
  local sources in_build in_fuzz in_win rest findings mingw_args
  printf '== clang-tidy\n' >>"$do_log"
  sources=$(cd "$root" && own_sources | grep '\.cpp$' | sed "s|^|$root/|" | sort)
  in_build=$(lines_in -12 "$sources" "$(compiled_in "$root/build")")
  rest=$(lines_in -23 "$sources" "$in_build")
  in_fuzz=$(lines_in -12 "$rest" "$(compiled_in "$root/build-fuzz")")
  rest=$(lines_in -23 "$rest" "$in_fuzz")
  in_win=$(lines_in -12 "$rest" "$(compiled_in "$root/build-win")")
  rest=$(lines_in -23 "$rest" "$in_win")
  mapfile -t mingw_args < <(mingw_tidy_args)
  findings=$({
    tidy_with build "$in_build"
    tidy_with build-fuzz "$in_fuzz"
    tidy_with build-win "$in_win" "${mingw_args[@]}"
  } | tee -a "$do_log" | grep -E '(warning|error): ' | sort -u || true)
  [ -z "$rest" ] ||
    findings+=$'\n'$(printf '%s: compiled by none of build/, build-fuzz/, build-win/\n' $rest)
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
  # The compile commands of the ordinary, the fuzz and the Windows build, for clang-tidy; the
  # fuzz targets need clang's libFuzzer.
  configure build
  CC=clang CXX=clang++ configure build-fuzz -DMELVIK_FUZZ=ON
  configure build-win -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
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

# The benchmark watches the X server for its windows itself, and strips copies of the Windows
# programs as the zip ships them.
bench_packages=(libx11-dev binutils-mingw-w64-x86-64)

# ./do bench [--trace]: --trace adds the syscall trace's rows (tracefs, root).
cmd_bench() {
  local arguments=("$@")
  if [ ${#arguments[@]} -gt 1 ] || { [ ${#arguments[@]} -eq 1 ] && [ "${arguments[0]}" != --trace ]; }; then
    say "usage: ./do bench [--trace]"
    exit 2
  fi
  packages+=("${bench_packages[@]}")
  install_missing
  build build
  # The Windows program and its Win32 floors, for the rows of the Windows build under Wine.
  build build-win --target bench_windows -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
  # One program runs everything: the built program under its own Xvfb, the floors beside it.
  # MELVIK_BENCH_QUICK=1 makes a short run. The figures never fail the build.
  if [ -x build/bench/bench_program ]; then
    build/bench/bench_program "${arguments[@]}" || say "the benchmark ended early (benchmarks never fail the build)"
  else
    say "the benchmark is not built"
  fi
}

# The register simulator and the scale client on pseudo-terminals, as ./do run and ./do
# run-win start them: sets register_pid, scale_pid, register_slave and scale_slave.
start_simulators() {  # start_simulators SCRATCH
  local scratch=$1
  register_slave= scale_slave=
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
  say "register simulator on $register_slave (COM1), scale client on $scale_slave (COM2)"
}

stop_simulators() {  # stop_simulators SCRATCH
  local log
  kill -TERM "$register_pid" "$scale_pid" 2>/dev/null || true
  wait "$register_pid" "$scale_pid" 2>/dev/null || true
  say "simulator summaries:"
  for log in register scale-client; do
    tail -n +2 "$1/$log.log" >&2
  done
}

run_settings='[Params]\nSerialPC=1\nSpeedPC=38400\nSerialScale=2\nTimeout=10\nWeight=12,5\n'

# A window needs a desktop; without one Qt would abort the program at its start.
need_display() {  # need_display COMMAND
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    say "$1 opens a window: it needs a desktop (neither DISPLAY nor WAYLAND_DISPLAY is set)"
    exit 1
  fi
}

cmd_run() {
  need_display run
  install_missing
  build build
  local scratch
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/melvik-run.XXXXXX")
  # The simulators (while they are still our jobs) and the scratch folder go with the script,
  # however it ends; the folder is expanded now, as the function's locals are gone by then.
  trap "kill \$(jobs -p) 2>/dev/null || true; rm -rf '$scratch'" EXIT
  start_simulators "$scratch"
  printf "$run_settings"'\n[Ports]\nCOM1=%s\nCOM2=%s\n' "$register_slave" "$scale_slave" \
    >"$scratch/melvik.ini"
  say "settings in $scratch/melvik.ini"
  # Ctrl+C reaches the simulators as well; the script goes on and prints what they counted.
  trap : INT
  local status=0
  if [ -x build/app/melvik-test ]; then
    (cd "$scratch" && "$root/build/app/melvik-test") || status=$?
  else
    say "the program is not built yet; the simulators run until Ctrl+C"
    wait "$register_pid" "$scale_pid" || true
  fi
  stop_simulators "$scratch"
  if [ "$status" -ne 0 ]; then
    say "melvik-test ended with status $status"
    exit "$status"
  fi
}

# ./do run-win: the Windows program under Wine, on this desktop, against the same simulators.
# Wine's own COM1 and COM2 stand for the pseudo-terminals (HKLM\Software\Wine\Ports points
# them at symbolic links beside the prefix, which each run points at the simulators).
windows_run_packages=(fonts-wine)
windows_run_prefix=$root/build-win/wine-prefix-run

run_wine() {  # run_wine PROGRAM [ARGS...]
  local wine64=/usr/lib/wine/wine64
  [ -x "$wine64" ] || wine64=wine64
  WINEPREFIX=$windows_run_prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$wine64" "$@"
}

stop_run_wine() {
  WINEPREFIX=$windows_run_prefix wineserver -k 2>/dev/null || true
  WINEPREFIX=$windows_run_prefix wineserver -w 2>/dev/null || true
  # A link left behind would point a later run at whatever pseudo-terminal gets that number.
  rm -f "$windows_run_prefix-ports/com1" "$windows_run_prefix-ports/com2"
}

cmd_run_win() {
  packages+=("${windows_run_packages[@]}")
  install_missing
  if [ -z "${DISPLAY:-}" ]; then
    say "run-win opens a window: it needs a desktop (DISPLAY is not set)"
    exit 1
  fi
  build build
  build_windows
  local scratch port
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/melvik-run-win.XXXXXX")
  trap "kill \$(jobs -p) 2>/dev/null || true; stop_run_wine; rm -rf '$scratch'" EXIT
  if [ ! -e "$windows_run_prefix/.melvik-ready" ]; then
    say "making the Wine prefix $windows_run_prefix (once)"
    mkdir -p "$windows_run_prefix-ports"
    run_wine wineboot -i >/dev/null 2>&1
    for port in com1 com2; do
      run_wine reg add 'HKLM\Software\Wine\Ports' /v "${port^^}" /d "$windows_run_prefix-ports/$port" \
        /f >/dev/null 2>&1
    done
    stop_run_wine
    touch "$windows_run_prefix/.melvik-ready"
  fi
  start_simulators "$scratch"
  ln -sfn "$register_slave" "$windows_run_prefix-ports/com1"
  ln -sfn "$scale_slave" "$windows_run_prefix-ports/com2"
  printf "$run_settings" >"$scratch/melvik.ini"
  say "settings in $scratch/melvik.ini; COM1 and COM2 are Wine's ports"
  trap : INT
  (cd "$scratch" && run_wine "$root/build-win/app/melvik-test.exe") || true
  stop_run_wine
  stop_simulators "$scratch"
}

cmd_package() {
  install_missing
  build build
  local out="$root/build/package"
  rm -rf "$out"
  (cd build && cpack -G DEB -B "$out" >/dev/null)
  local deb
  deb=$(ls "$out"/*.deb)
  say "checking $deb"
  tests/package/check_deb.sh "$deb" build
  if [ -f build-win/app/melvik-test.exe ]; then
    cmake -DBUILD_DIR=build-win -DOUTPUT_DIR="$out" -P packaging/windows/pack-zip.cmake
  else
    say "no Windows build (build-win/app/melvik-test.exe): no zip"
  fi
  rm -rf "$out/_CPack_Packages"
  say "packages in $out:"
  ls -l "$out"/*.deb "$out"/*.zip 2>/dev/null | sed 's/^/  /' >&2 || true
}

screenshot_packages=(imagemagick)
screenshot_limit=100  # tenths of a second to wait for a window

# ./do screenshots: each window of the tool under a private Xvfb, polled by the simulators,
# into docs/ for the README. Every run starts the tool afresh, with the focus on Start.
cmd_screenshots() {
  packages+=("${screenshot_packages[@]}")
  install_missing
  build build
  local scratch
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/melvik-shots.XXXXXX")
  mkdir -p "$scratch/runtime" && chmod 700 "$scratch/runtime"
  trap "kill \$(jobs -p) 2>/dev/null || true; rm -rf '$scratch'" EXIT
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$scratch/display" 2>/dev/null &
  build/sim/ecr-sim register --pty --fault random --seed 7 >"$scratch/register.log" 2>&1 &
  build/sim/ecr-sim scale-client --pty --period 1000 --trace >"$scratch/scale.log" 2>&1 &
  local display= register= scale= _
  for _ in $(seq "$screenshot_limit"); do
    display=$(cat "$scratch/display" 2>/dev/null || true)
    register=$(head -n 1 "$scratch/register.log" 2>/dev/null || true)
    scale=$(head -n 1 "$scratch/scale.log" 2>/dev/null || true)
    [ -n "$display" ] && [ -n "$register" ] && [ -n "$scale" ] && break
    sleep 0.1
  done
  [ -n "$display" ] && [ -n "$register" ] && [ -n "$scale" ] || { say "Xvfb or the simulators did not start"; exit 1; }
  printf '[Params]\nSerialPC=1\nSpeedPC=38400\nSerialScale=2\nTimeout=10\nWeight=12,5\n\n[Ports]\nCOM1=%s\nCOM2=%s\n' \
    "$register" "$scale" >"$scratch/melvik.ini"
  export DISPLAY=":$display" XDG_RUNTIME_DIR="$scratch/runtime" QT_FONT_DPI=120
  mkdir -p docs
  shot_link_window "$scratch"
  shot_about_window "$scratch"
  shot_scale_window "$scratch"
  say "screenshots in docs/: $(cd docs && ls ./*.png | tr '\n' ' ')"
}

# Starts the tool in the scratch folder and waits for the main window; sets tool_pid, window.
start_tool() {
  (cd "$1" && exec "$root/build/app/melvik-test") 2>/dev/null &
  tool_pid=$!
  window=$(find_window "Melvik") || { say "the main window did not appear"; exit 1; }
  xdotool windowfocus --sync "$window"
}

stop_tool() {
  kill "$tool_pid" 2>/dev/null || true
  wait "$tool_pid" 2>/dev/null || true
}

find_window() {  # find_window NAME: the id of the visible window whose title holds NAME
  local _ id
  for _ in $(seq "$screenshot_limit"); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { sleep 0.5; echo "$id"; return 0; }  # painted by then
    sleep 0.1
  done
  return 1
}

# shoot WINDOW NAME: docs/NAME.png, without time stamps. A picture whose pixels are those of
# the tracked one leaves that file as it is, so a run that changed nothing visible changes no
# file (the encoder's bytes may differ where the pixels do not).
shoot() {
  local picture=docs/$2.png fresh=docs/.$2.new.png
  import -window "$1" -strip -define png:exclude-chunk=date,time "$fresh"
  if [ -f "$picture" ] && compare -metric AE "$picture" "$fresh" null: 2>/dev/null; then
    rm -f "$fresh"
    say "$picture: unchanged"
  else
    mv -f "$fresh" "$picture"
    say "$picture: new pixels"
  fi
}

shot_link_window() {
  start_tool "$1"
  xdotool key space      # Start: a few seconds of polls with the random fault mix
  sleep 4
  xdotool key space      # Stop: the counters stay
  sleep 0.5
  shoot "$window" link-test
  stop_tool
}

shot_about_window() {
  start_tool "$1"
  xdotool key Tab Tab Tab space  # Reset, Exit, then "Информация о программе"
  local about
  about=$(find_window "Информация о программе") || { say "the About window did not open"; exit 1; }
  shoot "$about" about
  stop_tool
}

shot_scale_window() {
  start_tool "$1"
  xdotool key shift+Tab space  # the scale test button is last in the tab order
  local scale_window
  scale_window=$(find_window "весового адаптера") || { say "the scale window did not open"; exit 1; }
  xdotool windowfocus --sync "$scale_window" key Tab Tab Tab Tab space  # Start
  # The run puts the focus into the weight box, whose block cursor blinks; on Stop (the one
  # enabled button before it) the picture is the same at every run.
  sleep 0.3
  xdotool key shift+Tab
  # The shot follows an answer at once, within its 300 ms green signal.
  local answers _
  answers=$(grep -c "from PC:" "$1/scale.log" || true)
  for _ in $(seq "$screenshot_limit"); do
    [ "$(grep -c "from PC:" "$1/scale.log" || true)" -gt "$answers" ] && break
    sleep 0.02
  done
  shoot "$scale_window" scale-test
  stop_tool
}

case "${1:-}" in
  run) cmd_run ;;
  run-win) cmd_run_win ;;
  test) cmd_test ;;
  check) cmd_check ;;
  bench) cmd_bench "${@:2}" ;;
  package) cmd_package ;;
  screenshots) cmd_screenshots ;;
  *) echo "usage: ./do run|run-win|test|check|bench|package|screenshots" >&2; exit 2 ;;
esac
