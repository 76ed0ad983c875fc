#!/usr/bin/env bash
# The one driver: ./do run | test | check | bench | package | screenshots
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

packages=(build-essential cmake g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool x11-utils fonts-dejavu-core fonts-liberation
  desktop-file-utils groff-base)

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

shoot() {  # shoot WINDOW NAME: docs/NAME.png, without time stamps, so unchanged pixels stay unchanged
  import -window "$1" -strip -define png:exclude-chunk=date,time "docs/$2.png"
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
  test) cmd_test ;;
  check) cmd_check ;;
  bench) cmd_bench ;;
  package) cmd_package ;;
  screenshots) cmd_screenshots ;;
  *) echo "usage: ./do run|test|check|bench|package|screenshots" >&2; exit 2 ;;
esac
