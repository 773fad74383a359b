#!/usr/bin/env bash
# Installs what is missing, builds the release binary and starts the game box.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --run
cmake --preset release >/dev/null
cmake --build --preset release --target gamebox
exec ./build/release/app/gamebox "$@"
