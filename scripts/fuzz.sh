#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (seconds, default 20),
# several side by side: as many as there are cores, at most one for every 2 GB of memory (each
# may grow to its 2 GB limit), or FUZZ_JOBS. Each target's last lines are printed in turn; a
# target that fails (a crash, a leak, a time-out, too much memory) fails the run, and what made
# it fail is kept under build/fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-20}
if ! command -v clang++ >/dev/null; then echo "clang++ not found: fuzz targets skipped"; exit 0; fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

mem_gb=$(awk '/^MemTotal:/ {print int($2 / 1048576)}' /proc/meminfo)
jobs=${FUZZ_JOBS:-$(nproc)}
[ $((mem_gb / 2)) -lt "$jobs" ] && jobs=$((mem_gb / 2))
[ "$jobs" -ge 1 ] || jobs=1
logs=$(mktemp -d "${TMPDIR:-/tmp}/gamebox-fuzz-XXXXXX")
trap 'rm -rf "$logs"' EXIT

# One target: its corpus grows under build/fuzz/corpus, seeded from fuzz/corpus.
run_target() {
  local f=$1 name
  name=$(basename "$f")
  local seeds="fuzz/corpus/${name#fuzz_}" grown="build/fuzz/corpus/$name" kept="build/fuzz/artifacts/$name"
  mkdir -p "$grown" "$kept"
  local status=0
  "$f" -max_total_time="$secs" -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$kept/" \
    "$grown" $( [ -d "$seeds" ] && echo "$seeds" ) >"$logs/$name.log" 2>&1 || status=$?
  echo "$status" >"$logs/$name.status"
}
export -f run_target
export secs logs

shopt -s nullglob
targets=()
for f in build/fuzz/fuzz/fuzz_*; do [ -x "$f" ] && targets+=("$f"); done
echo "-- ${#targets[@]} targets, ${secs}s each, $jobs at a time"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target "$1"' _ {}

failed=0
for f in "${targets[@]}"; do
  name=$(basename "$f")
  status=$(cat "$logs/$name.status" 2>/dev/null || echo "no status")
  echo "-- $name"
  tail -3 "$logs/$name.log"
  if [ "$status" != 0 ]; then
    echo "$name failed (status $status); its findings are in build/fuzz/artifacts/$name/" >&2
    grep -m 20 -E 'ERROR|SUMMARY|==[0-9]+==' "$logs/$name.log" >&2 || true
    failed=$((failed + 1))
  fi
done
echo "fuzz: $((${#targets[@]} - failed)) targets passed, $failed failed"
[ "$failed" -eq 0 ]
