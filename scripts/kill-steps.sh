#!/usr/bin/env bash
# Kills the app at each write of every stored step of the games and counts what a restart finds
# (tests/e2e/kill_steps_test.cpp): steps, writes killed at, mixtures. About three minutes; the
# tests run the short part of it.
#   bash scripts/kill-steps.sh [--build DIR]   (default build/dev)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/dev
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    -h|--help) sed -n '2,5p' "$0"; exit 0 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
cmake --build "$build" --target test_e2e gamebox gb_kill_at_rename >/dev/null
out=$(GB_KILL_STEPS=all SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$build/tests/test_e2e" --gtest_filter='KillSteps.*' 2>&1) || status=$?
echo "$out" | grep -E '^kill step|killed after|FAILED' || true
echo "$out" | awk '/^kill step/ { steps++; for (i = 1; i <= NF; i++) { if ($(i+1) == "writes") writes += $i; if ($(i+1) == "mixtures;") mixes += $i } }
  END { printf "steps %d, writes killed at %d (and once before each step), mixtures %d\n", steps, writes, mixes }'
exit "${status:-0}"
