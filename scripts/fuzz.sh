#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [seconds]
# Builds the libFuzzer harnesses (fuzz/*.cpp) with clang, ASan and UBSan into build/fuzz and runs each
# for the given time (default 60 s), one after another. Each starts from the shipped assets (and the
# small committed seeds in fuzz/seeds) plus what earlier runs found (build/fuzz/corpus/<harness>).
# A crashing input is kept as build/fuzz/crashes/<harness>-crash-...; replay it with
#   build/fuzz/<harness> FILE
# FUZZ_JOBS sets the build's parallelism (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
out="${FUZZ_BUILD_DIR:-$root/build/fuzz}"
jobs=${FUZZ_JOBS:-$(nproc)}

# Line numbers as the only debug information, and no optimisation: the build stays cheap. A
# FUZZ_BUILD_DIR given is a folder configured with the harnesses already (the test build).
[ -n "${FUZZ_BUILD_DIR:-}" ] || cmake -S "$root" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= \
  -DCMAKE_CXX_FLAGS="${FUZZ_CXX_FLAGS:--O0 -gline-tables-only}" -DNINEFOLD_FUZZ=ON -DNINEFOLD_WERROR=ON \
  -DNINEFOLD_TESTS=OFF -DNINEFOLD_BENCH=OFF >/dev/null
cmake --build "$out" --target fuzzers -j "$jobs"

# Seeds per harness: shipped files copied fresh each run (folders of the source tree mix in other
# files), and the committed ones in fuzz/seeds/<harness>.
rm -rf "$out/seeds"
seed() {  # harness, files...
  local name=$1 n=0 f
  shift
  mkdir -p "$out/seeds/$name"
  for f in "$@" "$root/fuzz/seeds/$name"/*; do
    cp "$f" "$out/seeds/$name/$n-$(basename "$f")"
    n=$((n + 1))
  done
}
shopt -s nullglob globstar
seed scene_fuzz "$root"/assets/scenes/*.json "$root"/tests/fixtures/*/scenes/*.json \
  "$root"/tests/fixtures/{touch,ui}/*.json
seed template_fuzz "$root"/assets/templates/**/*.json
seed animator_fuzz "$root"/assets/animators/*.json "$root"/tests/fixtures/*/animators/*.json
seed catalogue_fuzz "$root"/assets/data/WeaponCatalogue.json
seed model_fuzz "$root"/assets/models/weapons/{knife_body,pistol_metal,rocket}.glb "$root"/assets/models/props/crate.glb
seed sound_fuzz "$root"/assets/sounds/{empty_click,ui_click,jump}.wav "$root"/assets/sounds/voice/enemy_bark_cover.wav
seed input_timeline_fuzz "$root"/tests/scenarios/*.json "$root"/docs/shots/*/*.json
# The navigation cache's seed is a real cache file, baked by the harness itself for its floor, so it
# always matches the bake and Detour versions of this build.
seed navcache_fuzz
NF_NAVCACHE_SEED_DIR="$out/seeds/navcache_fuzz" "$out/navcache_fuzz" -runs=0 >/dev/null 2>&1 || true

mkdir -p "$out/crashes"
status=0
summary=()
for src in "$root"/fuzz/*.cpp; do
  harness=$(basename "$src" .cpp)
  [ -d "$out/seeds/$harness" ] || seed "$harness"
  corpus="$out/corpus/$harness"
  mkdir -p "$corpus"
  log="$out/$harness.log"
  echo "== $harness: ${seconds}s"
  # stderr of the game (its log) is closed; the fuzzer's and the sanitizers' reports still show.
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$out/$harness" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=131072 \
      -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$out/crashes/$harness-" \
      "$corpus" "$out/seeds/$harness" >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
    grep -E "ERROR:|SUMMARY:|Test unit written" "$log" | head -5 || true
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  summary+=("$(printf '%-20s %-6s %12s executions' "$harness" "$result" "${runs:-?}")")
done
printf '%s\n' "${summary[@]}"
exit $status
