#!/usr/bin/env bash
# Usage: scripts/range-shots.sh [OUT_DIR]   (renders the docs/shots/range timelines in the Range scene)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs}
game=$root/build/release/ninefold
[ -x "$game" ] || bash "$root/scripts/build.sh" release
[ -n "${DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen
mkdir -p "$out"
declare -A seconds=([explosion]=15 [scope]=15 [mountedgun]=19 [fire]=19 [drones]=15.5 [chopper]=16.5)
for shot in "$root"/docs/shots/range/*.json; do
  name=$(basename "$shot" .json)
  data=$(mktemp -d)
  "$game" --data-dir "$data" --scene Range --seconds "${seconds[$name]:-12}" --input "$shot" \
    --size 1280x720 --screenshot "$out/range-$name.png" >/dev/null
  rm -rf "$data"
  echo "$out/range-$name.png"
done
