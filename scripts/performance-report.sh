#!/usr/bin/env bash
# Measures the figures of docs/performance.md's "Measured by the script" section and writes
# them there: headless speed (bench/headless_speed_bench), start-up beside an empty SDL + GLES
# program (bench/startup_bench), peak memory of drawn and headless runs beside the same empty
# program (bench/memory_bench), with the machine's load before and after. Medians over
# repetitions; set REPETITIONS (default 3). Needs python3 to turn the benchmarks' JSON into
# the table.
#   scripts/performance-report.sh            measure and rewrite the section
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ROOT/scripts/common.sh"
REPETITIONS=${REPETITIONS:-3}
command -v python3 >/dev/null || { echo "performance-report: needs python3" >&2; exit 1; }
build_preset release
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_GLES_VERSION_OVERRIDE=3.0
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
BENCH="$ROOT/build/release/bench"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
"$BENCH/headless_speed_bench" --benchmark_repetitions="$REPETITIONS" \
  --benchmark_out="$OUT/headless.json" --benchmark_out_format=json >/dev/null
"$BENCH/startup_bench" --benchmark_repetitions=$((REPETITIONS * 3)) \
  --benchmark_out="$OUT/startup.json" --benchmark_out_format=json >/dev/null
"$BENCH/memory_bench" --benchmark_repetitions="$REPETITIONS" \
  --benchmark_out="$OUT/memory.json" --benchmark_out_format=json >/dev/null
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
python3 - "$OUT" "$ROOT/docs/performance.md" "$load_before" "$load_after" "$REPETITIONS" <<'PY'
import json, statistics, sys, datetime, os
out, doc, before, after, reps = sys.argv[1:6]
def runs(name):
    with open(os.path.join(out, name)) as f:
        data = json.load(f)
    by = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration": continue
        by.setdefault(b["run_name"], []).append(b)
    return by
def med(rows, key): return statistics.median(r[key] for r in rows)
cores = os.cpu_count()
lines = []
lines.append(f"Measured {datetime.datetime.utcnow():%Y-%m-%d %H:%M} UTC by `scripts/performance-report.sh` "
             f"on {cores} cores, load average {before} before and {after} after; medians of {reps} runs.")
lines.append("")
lines.append("Headless, the autopilot playing the level from its load to the result screen (`--headless --autopilot --profile`):")
lines.append("")
lines.append("| Level | game s | × real time (wall) | × real time (CPU) | frame P50 ms | frame P99 ms | physics wrapper P99 ms | Bullet P99 ms | interface P99 ms | load ms | largest frame ms |")
lines.append("|---|---|---|---|---|---|---|---|---|---|---|")
for name, rows in runs("headless.json").items():
    level = name.split("/")[1]
    lines.append(f"| Level{level} | {med(rows,'game_s'):.0f} | {med(rows,'x_real_time_wall'):.0f} | {med(rows,'x_real_time_cpu'):.0f} | "
                 f"{med(rows,'frame_p50_ms'):.3f} | {med(rows,'frame_p99_ms'):.3f} | {med(rows,'physics_p99_ms'):.3f} | "
                 f"{med(rows,'bullet_p99_ms'):.3f} | {med(rows,'interface_p99_ms'):.3f} | {med(rows,'load_ms'):.0f} | {med(rows,'largest_frame_ms'):.0f} |")
lines.append("")
lines.append("Start-up, fresh processes, spawn to exit (the game's figure also writes its PNG):")
lines.append("")
lines.append("| Program | ms | start scene build ms | picture drawn, ms from process start |")
lines.append("|---|---|---|---|")
for name, rows in runs("startup.json").items():
    ms = statistics.median(r["real_time"] for r in rows)
    def counter(key): return f"{med(rows,key):.0f}" if key in rows[0] else ""
    label = ("empty SDL + GLES program" if "Empty" in name else
             "the game, start scene drawn once, a later start" if "Again" in name else
             "the game, start scene drawn once, first start (empty data folder)")
    lines.append(f"| {label} | {ms:.0f} | {counter('start_scene_build_ms')} | {counter('picture_ms')} |")
lines.append("")
lines.append("Peak resident memory, fresh processes sampled every 20 ms (the largest of the samples and the kernel's high-water mark; anonymous and file-backed pages at the largest sample):")
lines.append("")
lines.append("| Run | peak MB | anonymous MB | file-backed MB |")
lines.append("|---|---|---|---|")
memory_labels = {"BM_EmptyGlesProgram": "empty SDL + GLES program",
                 "BM_StartSceneDrawn": "the start scene drawn once",
                 "BM_LevelDrawn/1": "Level1 drawn at 2 s", "BM_LevelDrawn/20": "Level20 drawn at 2 s",
                 "BM_LevelHeadless/1": "Level1 headless, 30 s with the autopilot"}
for name, rows in runs("memory.json").items():
    key = next((k for k in memory_labels if name.startswith(k + "/")), name)
    peak = statistics.median(max(r["peak_mb"], r["hwm_mb"]) for r in rows)
    lines.append(f"| {memory_labels.get(key, name)} | {peak:.0f} | {med(rows,'anon_mb'):.0f} | {med(rows,'file_mb'):.0f} |")
begin, end = "<!-- measured:begin -->", "<!-- measured:end -->"
text = open(doc).read()
section = begin + "\n" + "\n".join(lines) + "\n" + end
if begin in text:
    head, rest = text.split(begin, 1)
    text = head + section + rest.split(end, 1)[1]
else:
    text = text.rstrip("\n") + "\n\n## Measured by the script\n\n" + section + "\n"
open(doc, "w").write(text)
print("\n".join(lines))
PY
