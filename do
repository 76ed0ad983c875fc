#!/usr/bin/env bash
# The one driver: ./do run | test | check | bench
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

packages=(build-essential cmake g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool x11-utils fonts-dejavu-core fonts-liberation)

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

cmd_test() {
  install_missing
  build build
  run_tests build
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

# The benchmark watches the X server for its windows itself.
bench_packages=(libx11-dev)

cmd_bench() {
  packages+=("${bench_packages[@]}")
  install_missing
  build build
  # One program runs everything: the built program under its own Xvfb, the floors beside it.
  # MELVIK_BENCH_QUICK=1 makes a short run. The figures never fail the build.
  if [ -x build/bench/bench_program ]; then
    build/bench/bench_program || say "the benchmark ended early (benchmarks never fail the build)"
  else
    say "the benchmark is not built"
  fi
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
