#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it; arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" release
exec "$root/build/release/ninefold" "$@"
