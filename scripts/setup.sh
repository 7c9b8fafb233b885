#!/usr/bin/env bash
# Installs the Debian packages the build needs, skipping those already present.
#   scripts/setup.sh --tools   instead installs what the content tools need (tools/music, tools/voice);
#                              the game, its build and CI never do, since their output is committed.
set -euo pipefail
packages=(build-essential cmake ninja-build ccache pkg-config clang libclang-rt-dev
  libsdl2-dev libepoxy-dev libgl1-mesa-dri xvfb xauth
  libstb-dev fonts-dejavu-core libbullet-dev librecast-dev
  nlohmann-json3-dev libglm-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev)
if [ "${1:-}" = --tools ]; then
  packages=(python3 fluidsynth fluid-soundfont-gm espeak-ng sox pocketsphinx pocketsphinx-en-us)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"
