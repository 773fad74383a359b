#!/usr/bin/env bash
# Measures the start-up of the release binary: starts it RUNS times (default 11) headless with a
# fresh data folder and prints the medians of the trace's first_frame figures: milliseconds from
# the process's start to the first frame shown, CPU milliseconds until then, resident MB then.
# The first run only warms the disk and Mesa's shader cache and is not counted. Extra arguments
# go to the binary (e.g. --scene Tower).
#   scripts/startup.sh [RUNS] [ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=11
if [[ $# -gt 0 && $1 =~ ^[0-9]+$ ]]; then
    runs=$1
    shift
fi
bin=./build/release/app/gamebox
[[ -x $bin ]] || { echo "build the release preset first: cmake --build --preset release" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((i = 0; i <= runs; i++)); do
    rm -rf "$work/data"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --headless --frames 2 --seed 1 \
        --data-dir "$work/data" --trace "$work/trace.$i" "$@" >/dev/null 2>&1
done
python3 - "$work" "$runs" <<'EOF'
import json, statistics, sys
work, runs = sys.argv[1], int(sys.argv[2])
rows = []
for i in range(1, runs + 1):
    for line in open(f"{work}/trace.{i}"):
        e = json.loads(line)
        if e["event"] == "first_frame":
            rows.append((e["ms"], e["cpuMs"], e["residentMB"]))
if not rows:
    sys.exit("no first_frame event: nothing was drawn")
ms, cpu, mb = (statistics.median(c) for c in zip(*rows))
print(f"first frame shown after {ms:.1f} ms (min {min(r[0] for r in rows):.1f}), "
      f"{cpu:.1f} CPU-ms, {mb:.1f} MB resident; medians of {len(rows)} runs")
EOF
