#!/usr/bin/env bash
# The one driver: ./do run | test | check | bench
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

packages=(build-essential cmake g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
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

cmd_check() {
  install_missing
  build build-sanitize -DMELVIK_SANITIZE=ON
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-sanitize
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
  local scratch sim_pid sim_log slave
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/melvik-run.XXXXXX")
  sim_log="$scratch/ecr-sim.log"
  build/sim/ecr-sim register --pty >"$sim_log" 2>&1 &
  sim_pid=$!
  # The simulator (while it is still our job) and the scratch folder go with the script,
  # however it ends; the folder is expanded now, as the function's locals are gone by then.
  trap "kill \$(jobs -p) 2>/dev/null || true; rm -rf '$scratch'" EXIT
  for _ in $(seq 50); do
    slave=$(head -n 1 "$sim_log" 2>/dev/null || true)
    [ -n "$slave" ] && break
    sleep 0.1
  done
  [ -n "$slave" ] || { say "the simulator did not start"; cat "$sim_log" >&2; exit 1; }
  printf '[Params]\nSerialPC=1\nSpeedPC=38400\nSerialScale=1\nTimeout=10\nWeight=000,000\n\n[Ports]\nCOM1=%s\n' \
    "$slave" >"$scratch/melvik.ini"
  say "register simulator on $slave (COM1), settings in $scratch/melvik.ini"
  if [ -x build/app/melvik-test ]; then
    (cd "$scratch" && "$root/build/app/melvik-test") || true
    kill -TERM "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
    say "simulator summary:"
    tail -n +2 "$sim_log" >&2
  else
    say "the program is not built yet; the simulator runs until Ctrl+C"
    wait "$sim_pid"
  fi
}

case "${1:-}" in
  run) cmd_run ;;
  test) cmd_test ;;
  check) cmd_check ;;
  bench) cmd_bench ;;
  *) echo "usage: ./do run|test|check|bench" >&2; exit 2 ;;
esac
