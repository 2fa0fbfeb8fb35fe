#!/usr/bin/env bash
# Runs the unit tests as CTest runs them, with every core of the machine kept busy, several times
# in a row: a test that waits on a guess or races the clock shows here, not in CI.
#   tests/under_load.sh [BUILD_FOLDER] [RUNS]    (defaults: build, 3)
# Build first (./build.sh unit). Exits non-zero on the first run that fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-3}
cores=$(nproc 2>/dev/null || echo 2)

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime

# One busy loop per core, at the tests' own priority.
busy=()
stop() {
  [ ${#busy[@]} -gt 0 ] && kill "${busy[@]}" 2>/dev/null || true
  rm -rf "$runtime"
}
trap stop EXIT
for _ in $(seq "$cores"); do
  bash -c 'while :; do :; done' &
  busy+=($!)
done

for run in $(seq "$runs"); do
  echo "== run $run of $runs, $cores busy loops beside $cores test jobs"
  start=$(date +%s)
  ctest --test-dir "$build" -L unit -j "$cores" --output-on-failure
  echo "== run $run passed in $(( $(date +%s) - start )) s"
done
