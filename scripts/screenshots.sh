#!/usr/bin/env bash
# Usage: scripts/screenshots.sh [OUT_DIR]   (renders the docs/shots timelines: the Compound mission, then the menus)
# Each timeline in docs/shots/NAME.json is played windowed (SDL's offscreen driver when there is no
# display) and the last frame is written to OUT_DIR/NAME.png. The length of each run is in the table.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs}
game=$root/build/release/ninefold
[ -x "$game" ] || bash "$root/scripts/build.sh" release
[ -n "${DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen
mkdir -p "$out"
declare -A seconds=([aim]=13.5 [grey]=12 [negative]=12 [burst]=12.34 [ragdoll]=14.5 [cover]=19.6 [hitside]=18 [bloodpool]=16.7)
for shot in "$root"/docs/shots/*.json; do
  name=$(basename "$shot" .json)
  data=$(mktemp -d)
  "$game" --data-dir "$data" --scene Compound --seconds "${seconds[$name]:-13}" --input "$shot" \
    --size 1280x720 --screenshot "$out/$name.png" >/dev/null
  rm -rf "$data"
  echo "$out/$name.png"
done
# The menus, each from its own scene: the timelines in docs/shots/menus walk there by the buttons.
declare -A scene=([menu]=MainmenuStreet [levels]=MainmenuStreet [loadout]=MainmenuStreet [shop]=Weapon)
declare -A menuSeconds=([menu]=8.5 [levels]=8.5 [loadout]=8.5 [shop]=2.2)
for shot in "$root"/docs/shots/menus/*.json; do
  name=$(basename "$shot" .json)
  data=$(mktemp -d)
  "$game" --data-dir "$data" --scene "${scene[$name]:-MainmenuStreet}" --seconds "${menuSeconds[$name]:-3}" --input "$shot" \
    --size 1280x720 --screenshot "$out/$name.png" >/dev/null
  rm -rf "$data"
  echo "$out/$name.png"
done
