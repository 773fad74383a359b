#!/usr/bin/env bash
# The frame cost of every scene of the catalogue: each scene runs headless (720 x 1280, the arena
# 1280 x 720) with a short scripted play (scripts/scene_play.py) for FRAMES frames and for BASE
# frames, RUNS times, and the medians are printed as a table:
#   CPU-ms a frame   the whole process's CPU (every thread), (FRAMES run - BASE run) / (FRAMES - BASE):
#                    the scene at play, without the start-up
#   x pass           that over the CPU of one opaque full-screen pass (the render bench's
#                    BM_FullScreenPass/kind:1, run twice a round in the same job queue, so under
#                    the same load; its median is printed above the table)
#   kernel           the kernel's share of that CPU (page faults, mapping, waking threads)
#   engine ms        the engine's own main-thread CPU a frame (frame report, FRAMES run)
#   wall ms drawn    wall time of a drawn frame: mean (frame report) and the longest after the
#                    scene's first second (its loading; the trace's frame_stats)
#   draw calls       a frame, mean and max; redrawn share of a drawn frame; peak RSS MB
#   busiest second   the engine's own and the whole process's CPU a frame in the 60-frame window
#                    (the trace's frame_stats, after the first second) where each is highest
# The software rasteriser's thread count the runs drew with is printed above the table
# (LP_NUM_THREADS in the environment is passed on and wins). The catalogue takes about 25 minutes of
# a core; --jobs N runs N at once (fewer on a busy machine: the runs share its cores, which shows
# in the CPU figures). --keep DIR keeps every run's play, trace, frame report, log and screenshots
# (its middle frame, shot-mid.png, and its last drawn one, shot-end.png) in DIR/SCENE.FRAMES.RUN,
# and the passes' outputs in DIR/pass.0.RUN.K. --pass PATH is the render bench (default the release
# build's; none: no pass is run). A SCENE+PLAY names a further play of a scene (scene_play.py:
# SnakeMain+shop, the arena's skin shop scrolling). Not part of the tests or CI.
#   scripts/frame-table.sh [--frames N] [--base N] [--runs N] [--jobs N] [--bin PATH] [--pass PATH] [--keep DIR] [SCENE ...]
set -euo pipefail
cd "$(dirname "$0")/.."
frames=6000 base=600 runs=3 jobs=1 bin=./build/release/app/gamebox pass=./build/release/bench/render_bench keep=
scenes=()
while [[ $# -gt 0 ]]; do
    case $1 in
        --frames) frames=$2; shift 2 ;;
        --base) base=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --bin) bin=$2; shift 2 ;;
        --pass) pass=$2; shift 2 ;;
        --keep) keep=$2; shift 2 ;;
        -h|--help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
        *) scenes+=("$1"); shift ;;
    esac
done
[[ -x $bin ]] || { echo "build the release preset first: cmake --build --preset release (or give --bin)" >&2; exit 2; }
((frames > base && base > 0)) || { echo "--frames must be above --base, and --base above 0" >&2; exit 2; }
[[ ${#scenes[@]} -gt 0 ]] || mapfile -t scenes < <(python3 scripts/scene_play.py --list)
[[ $pass == none || -x $pass ]] || { echo "no render bench at $pass: build the release preset, or give --pass none" >&2; exit 2; }
source scripts/work-folder.sh
work_folder "$keep"

# One run: the scene's play for N frames on a fresh data folder; its CPU seconds (all, and the
# kernel's) and frame report. A scene named "pass" is a full-screen pass of the render bench.
run() {
    local scene=$1 n=$2 i=$3 dir="$work/$1.$2.$3"
    rm -rf "$dir" && mkdir -p "$dir"
    if [[ $scene == pass ]]; then
        SDL_VIDEODRIVER=offscreen "$pass" --benchmark_filter='BM_FullScreenPass/kind:1/' --benchmark_format=json \
            > "$dir/pass.json" 2> "$dir/out.txt" || true
        return
    fi
    python3 scripts/scene_play.py "$scene" "$n" > "$dir/play.jsonl" 2> /dev/null
    local shots=()
    if [[ -n $keep ]]; then
        printf '{"frame":%d,"screenshot":"%s"}\n' $((n / 2)) "$dir/shot-mid.png" >> "$dir/play.jsonl"
        shots=(--screenshot "$dir/shot-end.png")
    fi
    python3 - "$dir" "$bin" "$scene" "$n" "${shots[@]}" <<'EOF'
import os, resource, subprocess, sys
d, binary, scene, n = sys.argv[1:5]
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
cmd = [binary, "--headless", "--frames", n, "--seed", "1", "--advert-seconds", "0", "--video-seconds", "1",
       "--data-dir", f"{d}/data", "--scene", scene.split("+")[0], "--script", f"{d}/play.jsonl", "--frame-report", f"{d}/report.json",
       "--trace", f"{d}/trace.jsonl"] + sys.argv[5:]
before = resource.getrusage(resource.RUSAGE_CHILDREN)
with open(f"{d}/out.txt", "w") as out:
    subprocess.run(cmd, env=env, stdout=out, stderr=subprocess.STDOUT)
after = resource.getrusage(resource.RUSAGE_CHILDREN)
user, kernel = after.ru_utime - before.ru_utime, after.ru_stime - before.ru_stime
open(f"{d}/cpu", "w").write(f"{user + kernel} {after.ru_maxrss} {kernel}\n")
EOF
}
export -f run
export work bin pass keep

# Each round: a full-screen pass, every scene's two runs, another pass.
for ((i = 1; i <= runs; i++)); do
    [[ $pass == none ]] || echo "pass 0 $i.1"
    for s in "${scenes[@]}"; do
        echo "$s $frames $i"
        echo "$s $base $i"
    done
    [[ $pass == none ]] || echo "pass 0 $i.2"
done | xargs -P "$jobs" -L 1 bash -c 'run "$@"' _

python3 - "$work" "$frames" "$base" "$runs" "${scenes[@]}" <<'EOF'
import json, os, statistics, sys
work, frames, base, runs = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
scenes = sys.argv[5:]
med = statistics.median
threads = None
rows = []
passes = []
for name in sorted(os.listdir(work)):
    if name.startswith("pass.0."):
        try:
            bench = json.load(open(f"{work}/{name}/pass.json"))["benchmarks"]
            passes += [b["real_time"] for b in bench if b.get("run_type", "iteration") == "iteration" and "error_occurred" not in b]
        except (OSError, ValueError, KeyError):
            pass
pass_ms = med(passes) if passes else None
for s in scenes:
    per = []
    for i in range(1, runs + 1):
        try:
            long_run = [float(x) for x in open(f"{work}/{s}.{frames}.{i}/cpu").read().split()]
            base_run = [float(x) for x in open(f"{work}/{s}.{base}.{i}/cpu").read().split()]
            cpu_long, cpu_base = long_run[0], base_run[0]
            kernel = (long_run[2] - base_run[2]) / max(1e-9, cpu_long - cpu_base)
            rep = json.load(open(f"{work}/{s}.{frames}.{i}/report.json"))
        except (OSError, ValueError, IndexError):
            continue
        threads = threads or rep.get("rasterThreads")
        name = s.split("+")[0]  # SCENE+PLAY: a further play of SCENE
        sc = next((x for x in rep["scenes"] if x["scene"] == name), None)
        if sc is None:
            continue
        # The longest drawn frame once the scene is built (its first second left out: loading).
        # The busiest second after it: the most engine and process CPU of a 60-frame window.
        play_max = busy_engine = busy_cpu = 0.0
        try:
            for line in open(f"{work}/{s}.{frames}.{i}/trace.jsonl"):
                if '"frame_stats"' in line:
                    e = json.loads(line)
                    if e.get("scene") != name or e["frame"] <= 60:
                        continue
                    busy_engine = max(busy_engine, e["engineCpuMs"]["total"])
                    busy_cpu = max(busy_cpu, e["processCpuMs"]["mean"])
                    if e.get("framesDrawn"):
                        play_max = max(play_max, e["wallMs"]["drawnMax"])
        except (OSError, ValueError, KeyError):
            play_max = sc["wallMs"]["drawnMax"]
        per.append(dict(cpu=(cpu_long - cpu_base) * 1000 / (frames - base), kernel=kernel, engine=sc["engineCpuMs"]["total"],
                        wall=sc["wallMs"]["drawnMean"], wallMax=play_max, busyEngine=busy_engine, busyCpu=busy_cpu,
                        calls=sc["drawCalls"]["mean"],
                        callsMax=sc["drawCalls"]["max"], redrawn=sc["redrawnShare"], rss=sc["peakMemoryMB"],
                        drawn=sc["framesDrawn"] / max(1, sc["frames"]),
                        others=[x["scene"] for x in rep["scenes"] if x["scene"] != name]))
    if not per:
        rows.append(f"| {s} | (no run) | | | | | | | | | |")
        continue
    m = lambda k: med(p[k] for p in per)
    note = " (also " + ", ".join(sorted(set(sum((p["others"] for p in per), [])))) + ")" if any(p["others"] for p in per) else ""
    ratio = f"{m('cpu') / pass_ms:.2f}" if pass_ms else ""
    rows.append(f"| {s}{note} | {m('cpu'):.2f} | {ratio} | {100 * m('kernel'):.1f} % | {m('engine'):.3f} | {m('wall'):.1f} / {m('wallMax'):.1f} | "
                f"{m('calls'):.1f} / {m('callsMax'):.0f} | {m('redrawn'):.2f} | {m('drawn'):.2f} | {m('rss'):.1f} | "
                f"{m('busyEngine'):.3f} / {m('busyCpu'):.1f} |")
if threads:
    print(f"software rasteriser: {threads['count']} threads ({threads['chosenBy']})")
else:
    print("drawn by a GPU driver (or not drawn)")
print(f"medians of {runs} runs; {frames}-frame runs less {base}-frame runs for the process's CPU; load {os.getloadavg()[0]:.1f}")
if pass_ms:
    print(f"one opaque full-screen pass: {pass_ms:.2f} CPU-ms (median of {len(passes)}: " + ", ".join(f"{p:.2f}" for p in sorted(passes)) + ")")
print()
print("| scene | CPU-ms a frame | x pass | kernel | engine ms | wall ms drawn (mean / max after 1 s) | draw calls (mean / max) | redrawn share | frames drawn | peak RSS MB | busiest second: engine ms / CPU-ms |")
print("|---|---|---|---|---|---|---|---|---|---|---|")
print("\n".join(rows))
EOF
