#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (the dev build).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev
