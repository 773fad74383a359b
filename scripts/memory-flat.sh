#!/usr/bin/env bash
# Checks that every scene's memory stays flat: each scene of the catalogue runs headless with its
# scripted play (scripts/scene_play.py) for FRAMES frames of the scene (default 31,000) with a
# trace and the frame report, whose frame_stats events give the resident size (the peak of each 60
# frames). A run starts as a player's does: at the hall, its sign-in panel closed, then the game's
# card or its row in the "more games" list, and for a scene inside a game the button that opens it
# (`scene_play.py --help` lists the ways); the play's frames and the check's count from the frame
# the scene is entered on (the trace's first scene_loaded of it). Scenes no way from the hall leads
# to start directly with --scene: BallQuibEarlier, BallVelk, SnakeOlder, PuzzleBall_LevelEditor,
# GridKitSamples and PuzzleBall_WidgetSamples. --direct starts every scene so.
# After the scene's first 1,000 frames the size may grow by at most LIMIT MB (default 2). A game's
# size rises and falls with what it holds (a tower's stack, a wall of bricks), so like moments are
# compared: the lowest size over the run's last 3,000 frames against the lowest over its first
# 3,000 after frame 1,000, that rise scaled to the whole run (the two parts' lows lie a part's
# length less apart), so steady growth counts in full and a swing not at all. Printed too: the
# medians of the last ten sixty-frame windows and of the first ten after frame 1,000 and their
# difference, the largest size, the frame from which the size stays within 1 MB of its final level
# (frames counted in the scene), and the frame the scene was entered on. A run that leaves the
# scene for another (or never enters it) fails, but for the scenes its play passes through and
# comes back from (`scene_play.py --passes`: the pipe puzzle's level list between rounds). Prints a row a scene; exit status 1 when a scene
# grows more (or does not run). A scene's run takes about a minute and a half of a core (the whole
# catalogue about 35 minutes; --jobs 4 runs four at once). --keep DIR keeps each run's play, trace,
# frame report and log in DIR/SCENE, with screenshots of the scene's frame 1,000 (shot-1000.png)
# and of its last drawn frame (shot-end.png). Not part of the tests or CI.
#   scripts/memory-flat.sh [--frames N] [--limit MB] [--jobs N] [--bin PATH] [--direct] [--keep DIR] [SCENE ...]
set -euo pipefail
cd "$(dirname "$0")/.."
frames=31000 limit=2 jobs=1 bin=./build/release/app/gamebox direct=0 keep=
scenes=()
while [[ $# -gt 0 ]]; do
    case $1 in
        --frames) frames=$2; shift 2 ;;
        --limit) limit=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --bin) bin=$2; shift 2 ;;
        --direct) direct=1; shift ;;
        --keep) keep=$2; shift 2 ;;
        -h|--help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
        *) scenes+=("$1"); shift ;;
    esac
done
[[ -x $bin ]] || { echo "build the release preset first: cmake --build --preset release (or give --bin)" >&2; exit 2; }
((frames > 8000)) || { echo "--frames must be above 8000 (the first 1,000 frames are not counted; two parts of 3,000 after them)" >&2; exit 2; }
[[ ${#scenes[@]} -gt 0 ]] || mapfile -t scenes < <(python3 scripts/scene_play.py --list)
source scripts/work-folder.sh
work_folder "$keep"

# One run on a fresh data folder: from the hall when a way leads there (entry above 0), else
# started in the scene itself.
run() {
    local scene=$1 dir="$work/$1" entry=0 start=() shots=()
    rm -rf "$dir" && mkdir -p "$dir"
    ((direct)) || entry=$(python3 scripts/scene_play.py --entry "$scene")
    if ((entry > 0)); then
        python3 scripts/scene_play.py --from-hall "$scene" "$frames" > "$dir/play.jsonl" 2> /dev/null
    else
        python3 scripts/scene_play.py "$scene" "$frames" > "$dir/play.jsonl" 2> /dev/null
        start=(--scene "$scene")
    fi
    echo "$entry" > "$dir/entry"
    python3 scripts/scene_play.py --passes "$scene" > "$dir/passes"
    if [[ -n $keep ]]; then
        printf '{"frame":%d,"screenshot":"%s"}\n' $((entry + 1000)) "$dir/shot-1000.png" >> "$dir/play.jsonl"
        shots=(--screenshot "$dir/shot-end.png")
    fi
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --headless --frames $((entry + frames)) --seed 1 \
        --advert-seconds 0 --video-seconds 1 --data-dir "$dir/data" "${start[@]}" --script "$dir/play.jsonl" \
        --trace "$dir/trace.jsonl" --frame-report "$dir/report.json" "${shots[@]}" \
        > "$dir/out.txt" 2>&1 || true
}
export -f run
export work bin frames direct keep

printf '%s\n' "${scenes[@]}" | xargs -P "$jobs" -I{} bash -c 'run "$@"' _ {}

python3 - "$work" "$limit" "${scenes[@]}" <<'EOF'
import json, statistics, sys
work, limit, scenes = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
failed = 0
part = 50  # sixty-frame windows in a part: 3,000 frames
print(f"| scene | MB after 1,000 frames | MB at the end | growth MB (medians) | lowest MB, first / last 3,000 frames | "
      f"growth MB (lows) | largest MB | level from frame | frames | entered at | within {limit:g} MB |")
print("|---|---|---|---|---|---|---|---|---|---|---|")
for s in scenes:
    # The frames count from the scene's entry: the first time it was loaded (a game's own reload
    # of it, a new round, is not an entry); a scene loaded after that one is the run leaving it.
    stats, loads = [], []
    try:
        for line in open(f"{work}/{s}/trace.jsonl"):
            e = json.loads(line)
            if e.get("event") == "frame_stats":
                stats.append((e["frame"], e["peakMemoryMB"]))
            elif e.get("event") == "scene_loaded":
                loads.append((e["frame"], e.get("scene")))
    except (OSError, ValueError):
        pass
    entry = next((f for f, name in loads if name == s), None)
    try:
        passes = open(f"{work}/{s}/passes").read().split()
    except OSError:
        passes = []
    left = next(((f, name) for f, name in loads if entry is not None and f > entry and name != s and name not in passes), None)
    if entry is None or left:
        why = f"left for {left[1]} at frame {left[0] - entry}" if left else "never entered"
        print(f"| {s} | | | | | | | | {stats[-1][0] - (entry or 0) if stats else 0} | {entry if entry is not None else ''} | no: {why} |")
        failed += 1
        continue
    stats = [(f - entry, mb) for f, mb in stats if f >= entry]
    later = [(f, mb) for f, mb in stats if f > 1000]
    after = [mb for f, mb in later]
    if len(after) < 2 * part + 10:
        print(f"| {s} | | | | | | | | {stats[-1][0] if stats else 0} | {entry} | no: too few frames |")
        failed += 1
        continue
    start, end = statistics.median(after[:10]), statistics.median(after[-10:])
    # Where the size came to its final level (ten windows' median within 1 MB of it from there on):
    # a rise that stops early is a one-off (a buffer made at its first use), one that goes on to the
    # end is growth.
    medians = [statistics.median(after[i:i + 10]) for i in range(len(after) - 9)]
    level = len(medians) - 1
    while level > 0 and abs(medians[level - 1] - end) <= 1.0:
        level -= 1
    # Like moments: the lowest of each end part. Their rise is scaled to the whole run, as a steady
    # rise's lows (each at its part's start) lie one part less than the run apart.
    low_first, low_last = min(after[:part]), min(after[-part:])
    lows = (low_last - low_first) * len(after) / (len(after) - part)
    ok = round(lows, 3) <= limit  # the sizes come in tenths of a MB: a rise of exactly the limit is within it
    failed += not ok
    print(f"| {s} | {start:.1f} | {end:.1f} | {end - start:+.1f} | {low_first:.1f} / {low_last:.1f} | {lows:+.1f} | "
          f"{max(after):.1f} | {later[level][0]} | {stats[-1][0]} | {entry} | {'yes' if ok else 'NO'} |")
sys.exit(1 if failed else 0)
EOF
