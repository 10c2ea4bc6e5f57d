#!/usr/bin/env bash
# Installs what is missing, builds Orvessa into build/ and runs every test:
# all tests of the normal build (the GUI tests under Xvfb), the non-GUI tests again with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), and short fuzzing runs.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"

echo "== tests"
ctest --test-dir build -LE gui -j"$jobs" --timeout 600
if ctest --test-dir build -L gui -N | grep -q "Total Tests: [1-9]"; then
  echo "== GUI tests (Xvfb)"
  xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" ctest --test-dir build -L gui --timeout 300
fi

echo "== sanitizer build and tests"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVESSA_SANITIZE=ON \
  -DORVESSA_GUI=OFF -DORVESSA_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -LE gui -j"$jobs" --timeout 900

if [ -x fuzz/run.sh ]; then
  echo "== fuzzing (short runs)"
  fuzz/run.sh 30
fi
echo "== all tests passed"
