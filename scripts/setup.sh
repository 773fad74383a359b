#!/usr/bin/env bash
# Installs every Debian 12 package the game box needs to build and test; with --run, also what
# running it needs.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libepoxy-dev libsdl2-ttf-dev libfribidi-dev libicu-dev libsdl2-image-dev libsdl2-mixer-dev
  libegl1 libegl-mesa0 libgl1-mesa-dri libgles2
  libbox2d-dev libglm-dev nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev ca-certificates libssl-dev
  libfmt-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei fonts-dejavu-core python3
  desktop-file-utils appstream file
  help2man lintian  # the package's manual page, and Debian's check of the package
)
# What running the game box needs beyond the build (scripts/run.sh): the desktop's link opener.
RUN_PACKAGES=(xdg-utils)
if [ "${1:-}" = "--run" ]; then PACKAGES+=("${RUN_PACKAGES[@]}"); fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO=sudo; else
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
else SUDO=""; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
