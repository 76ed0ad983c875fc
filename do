#!/usr/bin/env bash
# The one driver: ./do run | run-win | test | check | bench
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

packages=(build-essential cmake g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool x11-utils fonts-dejavu-core fonts-liberation
  g++-mingw-w64-x86-64 wine wine64)

say() { printf 'do: %s\n' "$*" >&2; }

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

build() {  # build DIR [cmake args...]
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

run_tests() {  # run_tests DIR
  (cd "$1" && ctest --output-on-failure -j "$(nproc)" --timeout 600)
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

run_windows_tests() {
  trap stop_windows_wine EXIT
  run_tests build-win
}

cmd_test() {
  install_missing
  build build
  # Built first: the Linux suite runs the Windows program end to end under Wine.
  build_windows
  run_tests build
  run_windows_tests
}

fuzz_packages=(clang libclang-rt-14-dev)
fuzz_seconds=${MELVIK_FUZZ_SECONDS:-30}

cmd_check() {
  packages+=("${fuzz_packages[@]}")
  install_missing
  build build-sanitize -DMELVIK_SANITIZE=ON
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-sanitize
  # The fuzz targets need clang's libFuzzer; only they are built in that tree.
  CC=clang CXX=clang++ cmake -S "$root" -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMELVIK_FUZZ=ON >/dev/null
  cmake --build build-fuzz --target melvik_fuzzers -j "$(nproc)"
  tests/fuzz/run-fuzzers build-fuzz "$fuzz_seconds"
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

cmd_run() {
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
  if [ -x build/app/melvik-test ]; then
    (cd "$scratch" && "$root/build/app/melvik-test") || true
  else
    say "the program is not built yet; the simulators run until Ctrl+C"
    wait "$register_pid" "$scale_pid" || true
  fi
  stop_simulators "$scratch"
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

case "${1:-}" in
  run) cmd_run ;;
  run-win) cmd_run_win ;;
  test) cmd_test ;;
  check) cmd_check ;;
  bench) cmd_bench ;;
  *) echo "usage: ./do run|run-win|test|check|bench" >&2; exit 2 ;;
esac
