#!/usr/bin/env bash
# Battle determinism on the road search pool where it works: the replanning
# fight (tools/hashcheck/FightBattle.h: 100 soldiers a side jamming among 60
# buildings, some 4,600 batches of roads solved ahead in its ten minutes, 800
# of them large enough to be shared with the pool's threads) is
# played to its end on one road search thread and on four, and must print
# exactly the same state hash at every think tick. The hash checks of steps
# 30, 34 and 35 reach the pool in a few dozen ticks only. Shares step 30's
# clang build (release, optimised); the aarch64 side (step 32) stays on one
# thread.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=build/clang-hashcheck
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cmake --preset clang -B "$dir" > "$out/build.log" 2>&1 &&
  cmake --build "$dir" --target fightcheck -j 8 >> "$out/build.log" 2>&1 ||
  { tail -40 "$out/build.log" >&2; echo "failed to build fightcheck" >&2; exit 1; }
timeout 300 "$dir/tools/hashcheck/fightcheck" replanning --threads 1 > "$out/one.txt" 2> "$out/one.err"
timeout 300 "$dir/tools/hashcheck/fightcheck" replanning --threads 4 > "$out/four.txt" 2> "$out/four.err"
ticks=$(wc -l < "$out/one.txt")
if [ "$ticks" -ne 6000 ]; then
  echo "the replanning fight printed $ticks think ticks, not its ten minutes' 6000:" >&2
  cat "$out/one.err" >&2
  exit 1
fi
shared=$(sed -n "s/.* \([0-9]*\) batches shared with the pool's threads, .*/\1/p" "$out/four.err")
if [ -z "$shared" ] || [ "$shared" -lt 500 ]; then
  echo "four threads shared only '${shared}' batches: the fight no longer reaches the pool's threads:" >&2
  cat "$out/four.err" >&2
  exit 1
fi
if ! cmp -s "$out/one.txt" "$out/four.txt"; then
  echo "the replanning fight on one and on four road search threads diverges; first differing tick:" >&2
  diff "$out/one.txt" "$out/four.txt" | head -4 >&2
  exit 1
fi
echo "the replanning fight on one and four road search threads agrees on $ticks think-tick hashes" \
  "($shared batches shared with the threads on four; last $(tail -1 "$out/one.txt"))"
