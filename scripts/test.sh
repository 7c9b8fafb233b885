#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and runs every test, after a short run of every fuzz
# harness (FUZZ_SMOKE_SECONDS each, default 5; 0 skips them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" test
# The smoke comes first so that CTest's summary closes the output.
smoke=${FUZZ_SMOKE_SECONDS:-5}
# The harnesses are built with the tests, in the same folder (unless another compiler than clang built it).
if [ "$smoke" != 0 ]; then
  if grep -q "^NINEFOLD_FUZZ:BOOL=ON" "$root/build/test/CMakeCache.txt"; then
    FUZZ_BUILD_DIR="$root/build/test" bash "$root/scripts/fuzz.sh" "$smoke"
  else
    bash "$root/scripts/fuzz.sh" "$smoke"
  fi
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$root/build/test"
# A first run has no timings: the costs of the long whole-mission tests let CTest start them first
# (the last of them reads a run the others played, so it goes last), instead of in file order.
costs=Testing/Temporary/CTestCostData.txt
[ -f "$costs" ] || { mkdir -p Testing/Temporary && cp "$root/scripts/ctest-costs.txt" "$costs"; }
ctest --output-on-failure -j "$(nproc)" "$@"
