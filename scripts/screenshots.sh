#!/usr/bin/env bash
# Usage: scripts/screenshots.sh [OUT_DIR]   (renders the docs/shots timelines: every level, then the menus,
#        then every screen at 2400x1080; ONLY=screens plays the last pass alone, GAME names another binary)
# Every level scene of the build list (a scene that includes the mission rig) plays the timelines in
# docs/shots/<scene in lower case>/; a level without any is shot once as its briefing ends. The menus'
# timelines in docs/shots/menus/ walk there by the buttons. Each timeline is played windowed (SDL's
# offscreen driver when there is no display) and its last frame is written to OUT_DIR/NAME.png, NAME
# being the timeline's (or the level's) name.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs}
game=${GAME:-$root/build/release/ninefold}
[ -x "$game" ] || bash "$root/scripts/build.sh" release
[ -n "${DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen
mkdir -p "$out"

# How long each run lasts (13 s when not listed), and the scene a menu timeline starts from.
declare -A seconds=(
  [aim]=13.5 [grey]=12 [negative]=12 [burst]=12.34 [ragdoll]=14.5 [cover]=19.6 [hitside]=18 [bloodpool]=16.7
  [subtitle]=12.6 [tutorial]=12.6 [objective-marker]=13 [objective-arrow]=13.5
  [streets]=19.5 [streets-allies-cover]=29 [streets-door]=28 [streets-fight]=21 [compound-fight]=20 [compound-win]=16.5
  [fight-cover-fire]=21.8 [fight-grenade]=22.8 [fight-ally]=32
  [range-explosion]=15 [range-scope]=15 [effects-blast-flash]=14.85 [effects-blast-later]=15.85 [effects-blood]=14.95
  [effects-holes]=15.6 [effects-fire]=19 [range-mountedgun]=19 [range-fire]=19 [range-drones]=20 [range-chopper]=24
  [range-chopper-down]=24 [sugarbar-jeep]=22 [sugarbar-gunpost]=27
  [menu]=8.5 [levels]=8.5 [loadout]=8.5 [shop]=2.2
  [achievements]=3 [daily-reward]=3 [energy]=3 [free-gift]=3 [offers]=3 [profile]=3 [ranks]=3)
declare -A menuScene=([shop]=Weapon)

# Every screen a player meets, on a 20:9 phone: docs/shots/screens/NAME.json into OUT_DIR/screens/NAME.png.
declare -A screenSeconds=(
  [menu]=8.5 [levels]=3 [loadout]=3.5 [settings]=2.5 [achievements]=2.5 [daily-reward]=2.5 [free-gift]=2.5
  [offers]=2.5 [squad]=2.5 [profile]=2.5 [shop]=2.2 [result]=12 [briefing]=3 [hud]=13.5 [pause]=13.5
  [death]=17.5 [training]=13)
declare -A screenScene=([shop]=Weapon [result]=MissionCompleteScene [briefing]=Compound [hud]=Compound
  [pause]=Compound [death]=Compound [training]=Range)

# shoot SCENE NAME [TIMELINE [SIZE [SECONDS [FILE]]]]
shoot() {
  local data file=${6:-$out/$2.png}
  data=$(mktemp -d)
  "$game" --data-dir "$data" --scene "$1" --seconds "${5:-${seconds[$2]:-13}}" ${3:+--input "$3"} \
    --size "${4:-1280x720}" --screenshot "$file" >/dev/null
  rm -rf "$data"
  echo "$file"
}

shopt -s nullglob
if [ "${ONLY:-}" != screens ]; then

levels=$(python3 - "$root/assets" <<'EOF'
import json, sys
assets = sys.argv[1]
for scene in json.load(open(f"{assets}/build.json"))["scenes"]:
    objects = json.load(open(f"{assets}/scenes/{scene}.json")).get("objects", [])
    if any(o.get("include") == "parts/MissionRig" for o in objects):
        print(scene)
EOF
)

for scene in $levels; do
  timelines=("$root/docs/shots/${scene,,}"/*.json)
  [ ${#timelines[@]} -gt 0 ] || shoot "$scene" "${scene,,}"
  for timeline in "${timelines[@]}"; do shoot "$scene" "$(basename "$timeline" .json)" "$timeline"; done
done
for timeline in "$root"/docs/shots/menus/*.json; do
  name=$(basename "$timeline" .json)
  shoot "${menuScene[$name]:-MainmenuStreet}" "$name" "$timeline"
done
fi

mkdir -p "$out/screens"
for timeline in "$root"/docs/shots/screens/*.json; do
  name=$(basename "$timeline" .json)
  shoot "${screenScene[$name]:-MainmenuStreet}" "$name" "$timeline" 2400x1080 "${screenSeconds[$name]:-3}" \
    "$out/screens/$name.png"
done
