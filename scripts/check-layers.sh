#!/usr/bin/env bash
# Fails when code above the engine includes a third-party engine library or an engine-internal header,
# when the engine includes anything above it, or when game code reaches behind a service's front. The build's include paths already hide most of these;
# this catches what sits on the system path (SDL2/, epoxy/, bullet/, recastnavigation/, stb/).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
status=0
third='#include *[<"](SDL[^">]*|SDL2/|epoxy/|GL/|GLES|bt[A-Z]|bullet/|Bullet|LinearMath/|BulletCollision/|BulletDynamics/|Detour|Recast|recastnavigation/|stb|stb/)'
internal='#include *"platform/(backends/|physics/PhysicsWorld\.h|nav/NavMeshData\.h)'
above='#include *"(kits|services|data|mission|player|weapons|damage|npc|hud|results|menus|ads|effects)/'
report() {  # pattern, message, paths...
    local pattern=$1 message=$2
    shift 2
    local hits
    hits=$(grep -rnE "$pattern" "$@" --include='*.h' --include='*.cpp' 2>/dev/null)
    if [ -n "$hits" ]; then
        echo "$message:"
        echo "$hits"
        status=1
    fi
}
game=(src/kits src/services src/data src/mission src/player src/weapons src/damage src/npc src/hud src/results src/menus src/ads src/effects app)
existing=()
for d in "${game[@]}"; do [ -d "$d" ] && existing+=("$d"); done
report "$third" "third-party engine library included above the engine" "${existing[@]}"
report "$internal" "engine-internal header included above the engine" "${existing[@]}"
report "$above" "the engine includes a layer above it" src/platform
report '#include *"(data|mission|player|weapons|damage|npc|hud|results|menus|ads|effects)/' \
    "kits and services include game code" src/kits src/services
# The game talks to services through their fronts; the local stand-ins and their test controls are
# for the fronts themselves and for tests.
gameOnly=()
for d in "${existing[@]}"; do [ "$d" != src/services ] && [ "$d" != app ] && gameOnly+=("$d"); done
report '#include *"services/Local' "game code includes a service's local stand-in instead of its front" "${gameOnly[@]}"
exit $status
