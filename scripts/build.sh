#!/usr/bin/env bash
# Usage: [JOBS=n] scripts/build.sh release|test|bench   (configures and builds into build/<kind>)
# CXX picks the compiler (CXX=clang++); a folder built with another one is configured anew.
# The test build is CI's one configuration: clang with ASan and UBSan, the tests, and the libFuzzer
# harnesses beside them (scripts/fuzz.sh runs them from there), so every layer compiles once. Line
# tables are its only debug information (the sanitizers' traces need no more), which keeps the
# folder small.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
case "$kind" in
  release) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DNINEFOLD_TESTS=OFF) ;;
  test)
    export CXX=${CXX:-clang++}
    flags=(-DCMAKE_BUILD_TYPE= -DNINEFOLD_WERROR=ON -DNINEFOLD_BENCH=OFF)
    # The harnesses need clang; another compiler builds the tests with the sanitizers alone.
    case "$CXX" in
      *clang*) flags+=(-DNINEFOLD_FUZZ=ON "-DCMAKE_CXX_FLAGS=${TEST_CXX_FLAGS:--O0 -gline-tables-only}") ;;
      *) flags+=(-DNINEFOLD_SANITIZE=ON -DNINEFOLD_FUZZ=OFF "-DCMAKE_CXX_FLAGS=${TEST_CXX_FLAGS:--O0 -g1}") ;;
    esac ;;
  bench) flags=(-DCMAKE_BUILD_TYPE=Release -DNINEFOLD_TESTS=OFF) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
# Precompiled headers stay cacheable for ccache only with these.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
[ -n "${CXX:-}" ] && flags+=(-DCMAKE_CXX_COMPILER="$CXX")
cmake -S "$root" -B "$root/build/$kind" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$root/build/$kind" -j "${JOBS:-$(nproc)}"
