#!/usr/bin/env bash
# Pegu: install what is missing, build, and then start the game (run) or run every test (test).
#   ./build.sh run     build and start the game
#   ./build.sh test    build and run all tests
#   ./build.sh unit    build and run the unit tests only (no display, sound server or sanitizers)
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
case "$mode" in
  run|test|unit) ;;
  *) echo "usage: $0 run|test|unit" >&2; exit 2 ;;
esac

build_packages=(cmake ninja-build g++ pkg-config dpkg-dev file libxcb1-dev
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-l10n-tools qt6-tools-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev)
run_packages=(qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core)
test_packages=(xvfb xauth xdotool openbox x11-utils imagemagick pulseaudio desktop-file-utils appstream clang libclang-rt-14-dev openssl)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

if [ "$mode" = run ] || [ "$mode" = unit ]; then
  install_missing "${build_packages[@]}" "${run_packages[@]}"
else
  install_missing "${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset default >/dev/null

if [ "$mode" = run ]; then
  cmake --build build --parallel "$jobs" --target pegu
  exec ./build/control/pegu
fi

cmake --build build --parallel "$jobs"

# Tests get a private runtime folder.
runtime=$(mktemp -d)
chmod 700 "$runtime"
pulse_pid=""
cleanup() {
  [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$runtime

# The unit tests (CTest label "unit"): everything but whole programs under Xvfb, the fuzzer and
# the installed package. Widget tests run on Qt's offscreen platform; sound tests skip without a
# sound server. Every test has a time-out of its own, so a hang fails with its name.
if [ "$mode" = unit ]; then
  ctest --test-dir build --output-on-failure -j "$jobs" -L unit
  exit
fi

# All tests: a silent sound server as well, so the sound paths run for real.
if command -v pulseaudio >/dev/null; then
  if pulseaudio -n --daemonize=yes --exit-idle-time=-1 --system=false \
       --load=module-null-sink --load=module-native-protocol-unix >/dev/null 2>&1; then
    pulse_pid=$(cat "$runtime/pulse/pid" 2>/dev/null || true)
  fi
fi

# Every test runs once: a test that can fail without a fault gets fixed, not repeated.
ctest --test-dir build --output-on-failure -j "$jobs"

# The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake --preset sanitize >/dev/null
cmake --build build-sanitize --parallel "$jobs"
ctest --preset sanitize -j "$jobs"
