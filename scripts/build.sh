#!/usr/bin/env bash
# Usage: [JOBS=n] scripts/build.sh release|test|bench   (configures and builds into build/<kind>)
# CXX picks the compiler (CXX=clang++); a folder built with another one is configured anew.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
case "$kind" in
  release) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DNINEFOLD_TESTS=OFF) ;;
  test) flags=(-DCMAKE_BUILD_TYPE=Debug -DNINEFOLD_SANITIZE=ON -DNINEFOLD_WERROR=ON -DNINEFOLD_BENCH=OFF) ;;
  bench) flags=(-DCMAKE_BUILD_TYPE=Release -DNINEFOLD_TESTS=OFF) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
[ -n "${CXX:-}" ] && flags+=(-DCMAKE_CXX_COMPILER="$CXX")
cmake -S "$root" -B "$root/build/$kind" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$root/build/$kind" -j "${JOBS:-$(nproc)}"
