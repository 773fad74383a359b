#!/usr/bin/env bash
# What a run leaves behind. `start STATE` notes, in the file STATE, the source tree's changed and
# untracked files (the build folders aside) and the entries of the temporary folder; `check
# STATE` fails, naming each, when either has gained one since. A test or check writes only into
# a folder of its own that it removes, so a full run leaves both as they were.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-} state=${2:-}
[ -n "$state" ] && { [ "$mode" = start ] || [ "$mode" = check ]; } || { echo "usage: $0 start|check STATE" >&2; exit 2; }
tmp=${TMPDIR:-/tmp}

snapshot() {
  git status --porcelain=v1 --ignored=matching --untracked-files=all | grep -Ev '^.. (build|build-[^/]*)/$' | sed 's/^/tree: /' || true
  find "$tmp" -mindepth 1 -maxdepth 1 -printf 'temp: %f\n' | sort
}

if [ "$mode" = start ]; then
  snapshot >"$state"
  exit 0
fi
new=$(snapshot | sort | comm -13 <(sort "$state") -)
if [ -n "$new" ]; then
  echo "left behind by the run (tree: the source tree, temp: $tmp):" >&2
  echo "$new" >&2
  exit 1
fi
echo "nothing left behind in the source tree or in $tmp"
