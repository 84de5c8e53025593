#!/usr/bin/env bash
# The road search pool's figures: the fight benchmark's three fights (the
# bench's, the heavy and the replanning fight) and the 2, 4 and 6-robot
# battles, on 1, 4 and 8 threads on free cores, on 1 and 4 threads pinned to
# one core and on 1 and 8 pinned to two, each configuration played RUNS times
# (5 by default) in interleaved rounds. Prints the medians of the wall time,
# the process's processor time (all its threads), the worst and the 99th
# percentile think tick, and for the replanning fight the first minute's wall
# time; beside each, its ratio to 1 thread in the same placement; then the
# pool's goals, each met or not.
#
#   bench/run-pool-figures.sh [build folder]   (build/release by default)
#
# RUNS=n sets the rounds; ONE_CORE and TWO_CORES the cores to pin to (by
# default the last one and the last two this shell may run on); FIGURES=dir
# keeps the benchmarks' JSON output there. Run it on a quiet machine: a loaded
# one takes the pool's threads' cores, and its figures say so.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${RUNS:-5}
fight="$build/bench/bench_battle_fight"
war="$build/bench/bench_battle_robot_war"
for program in "$fight" "$war"; do
  [ -x "$program" ] || { echo "no $program: build the release preset first" >&2; exit 2; }
done
allowed=$(python3 -c 'import os; print(" ".join(map(str, sorted(os.sched_getaffinity(0)))))')
read -r -a cores <<< "$allowed"
if [ "${#cores[@]}" -lt 2 ] && { [ -z "${ONE_CORE:-}" ] || [ -z "${TWO_CORES:-}" ]; }; then
  echo "this shell may run on one core only: set ONE_CORE and TWO_CORES" >&2
  exit 2
fi
one=${ONE_CORE:-${cores[-1]}}
two=${TWO_CORES:-${cores[-2]},${cores[-1]}}
out=${FIGURES:-$(mktemp -d)}
mkdir -p "$out"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores; one core: $one, two cores: $two; $runs rounds"

# placement:threads, in the order each round plays them.
configs=(free:1 free:4 free:8 one:1 one:4 two:1 two:8)
for round in $(seq 1 "$runs"); do
  for config in "${configs[@]}"; do
    placement=${config%%:*}
    threads=${config##*:}
    pin=()
    case $placement in
      one) pin=(taskset -c "$one") ;;
      two) pin=(taskset -c "$two") ;;
    esac
    "${pin[@]}" "$fight" --benchmark_filter="TwinRivers/threads:$threads/" \
      --benchmark_out="$out/fight-$placement-$threads-$round.json" --benchmark_out_format=json > /dev/null 2>&1
    "${pin[@]}" "$war" --benchmark_filter="BM_RobotWar/.*/threads:$threads/" \
      --benchmark_out="$out/war-$placement-$threads-$round.json" --benchmark_out_format=json > /dev/null 2>&1
  done
  echo "round $round of $runs played; load average $(cut -d' ' -f1-3 /proc/loadavg)"
done

python3 - "$out" <<'EOF'
import glob, json, os, re, statistics, sys

out = sys.argv[1]
names = {
    "BM_FightTwinRivers": "bench fight",
    "BM_HeavyFightTwinRivers": "heavy fight",
    "BM_ReplanFightTwinRivers": "replanning fight",
    "BM_RobotWar/robots:2": "2 robots",
    "BM_RobotWar/robots:4": "4 robots",
    "BM_RobotWar/robots:6": "6 robots",
}
battles = list(names.values())
runs = {}  # (battle, placement, threads) -> [counters]
hashes = {}  # battle -> set of hashes
for path in sorted(glob.glob(os.path.join(out, "*.json"))):
    _, placement, threads, _ = os.path.basename(path)[:-5].split("-")
    with open(path) as f:
        for bench in json.load(f)["benchmarks"]:
            battle = next(v for k, v in names.items() if bench["name"].startswith(k + "/"))
            runs.setdefault((battle, placement, int(threads)), []).append(bench)
            hashes.setdefault(battle, set()).add((bench["hash_high"], bench["hash_low"]))

def values(battle, placement, threads, counter):
    return [b[counter] for b in runs.get((battle, placement, threads), []) if counter in b]

def median(battle, placement, threads, counter):
    found = values(battle, placement, threads, counter)
    return statistics.median(found) if found else float("nan")

# The runs' spread, (slowest - fastest) / median, and the fastest run.
def spread(battle, placement, threads):
    found = values(battle, placement, threads, "wall_s")
    return (max(found) - min(found)) / statistics.median(found) if found else float("nan")

def fastest(battle, placement, threads):
    found = values(battle, placement, threads, "wall_s")
    return min(found) if found else float("nan")

columns = [("wall_s", "wall s"), ("proc_cpu_s", "process cpu s"), ("worst_tick_ms", "worst tick ms"),
           ("p99_tick_ms", "p99 tick ms")]
placements = [("free", "free cores", [1, 4, 8]), ("one", "pinned to one core", [1, 4]),
              ("two", "pinned to two cores", [1, 8])]
for placement, title, counts in placements:
    print(f"\n{title} (medians; x: to 1 thread; spread: the wall times' (slowest - fastest) / median;"
          " fastest x: the fastest runs' ratio)")
    print(f"  {'battle':17} {'threads':>7}" + "".join(f" {label:>21}" for _, label in columns) +
          f" {'spread':>7} {'fastest x':>9}")
    for battle in battles:
        for threads in counts:
            row = f"  {battle:17} {threads:7d}"
            for counter, _ in columns:
                value = median(battle, placement, threads, counter)
                base = median(battle, placement, 1, counter)
                ratio = f"x{value / base:.3f}" if threads > 1 and base > 0 else ""
                row += f" {value:13.4f} {ratio:>7}"
            best = fastest(battle, placement, 1)
            quickest = f"x{fastest(battle, placement, threads) / best:.3f}" if threads > 1 and best > 0 else ""
            row += f" {spread(battle, placement, threads) * 100:6.1f}% {quickest:>9}"
            print(row)
first = {t: median("replanning fight", "free", t, "wall_m1_s") for t in (1, 4, 8)}
print("\nreplanning fight, first minute on free cores (wall s): " +
      ", ".join(f"{t} threads {v:.4f}" for t, v in first.items()))

print("\ngoals (no slower: within 2 %, by the medians; where the spread is larger than that, the"
      " machine was too busy to tell)")
def goal(text, met):
    print(f"  {'met    ' if met else 'NOT met'}  {text}")
for placement, threads, where in (("free", 4, "free cores"), ("one", 4, "4 threads on one core"),
                                  ("two", 8, "8 threads on two cores")):
    slower = [b for b in battles
              if median(b, placement, threads, "wall_s") > 1.02 * median(b, placement, 1, "wall_s")]
    goal(f"no battle slower in wall time than 1 thread, {where}" + (f" (slower: {', '.join(slower)})" if slower else ""),
         not slower)
costly = [b for b in battles if median(b, "free", 4, "proc_cpu_s") > 1.25 * median(b, "free", 1, "proc_cpu_s")]
goal("process cpu on 4 threads at most 1.25x that of 1 thread" + (f" (over: {', '.join(costly)})" if costly else ""),
     not costly)
gain = first[1] / first[4] if first[4] > 0 else 0
goal(f"replanning fight's first minute on 4 threads at least 1.15x faster than on 1 (x{gain:.3f})", gain >= 1.15)
six = median("6 robots", "free", 4, "wall_s") / median("6 robots", "free", 1, "wall_s")
goal(f"6-robot battle on 4 threads within 2 % of 1 thread (x{six:.3f})", six <= 1.02)
mixed = [b for b, h in hashes.items() if len(h) != 1]
goal("every battle's hash the same on every thread count and placement" +
     (f" (differ: {', '.join(mixed)})" if mixed else ""), not mixed)
EOF
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg); the runs' output is in $out"
