#!/usr/bin/env bash
# Installs the Debian packages the build needs; returns at once when all are present.
set -euo pipefail
packages=(
  build-essential cmake pkg-config ccache mold python3 clang
  libsdl2-dev libsamplerate0-dev libepoxy-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libpng-dev libfreetype-dev libcurl4-openssl-dev
  fonts-dejavu-core fonts-wqy-microhei fonts-droid-fallback fonts-tlwg-loma-ttf
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
