#!/usr/bin/env bash
# Battle determinism between processors: the hash check and the desktop host are
# cross-built for aarch64 (release, cmake/aarch64-linux-gnu.cmake) and run under
# qemu-user. Their per-tick state hashes (the campaign and training battles
# among them) and the final hashes of the bundled recording's replay and of
# the host's robot, campaign and training battles must be exactly those of
# the x86-64 build. The x86-64 build plays them on four road search threads,
# the aarch64 build on one (qemu-user does not start the threads of a
# dynamically linked program here: a thread's start never returns).
# scripts/bootstrap.sh installs the cross-compiler, qemu-user and the arm64
# libraries.
set -euo pipefail
cd "$(dirname "$0")/../.."
host_dir=${IRONVALE_BUILD_DIR:-build/dev}
arm_dir=build/aarch64
emulator=(qemu-aarch64 -L /usr/aarch64-linux-gnu)
recording=Resources/replay/BattleMessage.data
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
quiet() {
  "$@" > "$out/build.log" 2>&1 || { tail -40 "$out/build.log" >&2; echo "failed: $*" >&2; exit 1; }
}
for tool in aarch64-linux-gnu-g++ qemu-aarch64; do
  command -v "$tool" > /dev/null || { echo "$tool is missing: run scripts/bootstrap.sh" >&2; exit 1; }
done
if [ ! -x "$host_dir/tools/hashcheck/hashcheck" ] || [ ! -x "$host_dir/bin/ironvale" ]; then
  quiet cmake --preset dev -B "$host_dir"
fi
quiet cmake --build "$host_dir" --target hashcheck ironvale_host -j 8
quiet cmake -S . -B "$arm_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=Release -DIRONVALE_TESTS=OFF
quiet cmake --build "$arm_dir" --target hashcheck ironvale_host -j 8

timeout 120 "$host_dir/tools/hashcheck/hashcheck" 120000 --threads 4 > "$out/x86_64.txt" 2> /dev/null
timeout 300 "${emulator[@]}" "$arm_dir/tools/hashcheck/hashcheck" 120000 --threads 1 > "$out/aarch64.txt" 2> /dev/null
ticks=$(wc -l < "$out/x86_64.txt")
if [ "$ticks" -lt 1000 ]; then
  echo "hashcheck printed only $ticks ticks" >&2
  exit 1
fi
if ! cmp -s "$out/x86_64.txt" "$out/aarch64.txt"; then
  echo "x86-64 and aarch64 builds diverge; first differing tick (x86-64 <, aarch64 >):" >&2
  diff "$out/x86_64.txt" "$out/aarch64.txt" | head -4 >&2
  exit 1
fi

final_hash() { sed -n 's/^final state hash: //p'; }
x86_replay=$("$host_dir/bin/ironvale" replay "$recording" --map 1 --threads 4 2> /dev/null | final_hash)
arm_replay=$("${emulator[@]}" "$arm_dir/bin/ironvale" replay "$recording" --map 1 --threads 1 2> /dev/null | final_hash)
if [ -z "$x86_replay" ] || [ "$x86_replay" != "$arm_replay" ]; then
  echo "the recording replays to '$x86_replay' on x86-64 but '$arm_replay' on aarch64" >&2
  exit 1
fi
# A three-minute battle of two robot players ends on one hash on both processors.
# The whole robot battle, to its winner: the transport plane's air drop round
# the map's air route comes in its sixth minute.
x86_robots=$("$host_dir/bin/ironvale" battle --robots 2 --map 1 --threads 4 2> /dev/null | final_hash)
arm_robots=$("${emulator[@]}" "$arm_dir/bin/ironvale" battle --robots 2 --map 1 --threads 1 2> /dev/null | final_hash)
if [ -z "$x86_robots" ] || [ "$x86_robots" != "$arm_robots" ]; then
  echo "the robot battle ends on '$x86_robots' on x86-64 but '$arm_robots' on aarch64" >&2
  exit 1
fi
# A campaign stage against a robot and the training camp, through the host's
# own command, end on one hash on both processors too.
kinds=()
for kind in "--campaign 2001 --minutes 2" "--training"; do
  # shellcheck disable=SC2086 # the options are words
  x86_kind=$("$host_dir/bin/ironvale" battle $kind --threads 4 2> /dev/null | final_hash)
  # shellcheck disable=SC2086
  arm_kind=$("${emulator[@]}" "$arm_dir/bin/ironvale" battle $kind --threads 1 2> /dev/null | final_hash)
  if [ -z "$x86_kind" ] || [ "$x86_kind" != "$arm_kind" ]; then
    echo "the battle '$kind' ends on '$x86_kind' on x86-64 but '$arm_kind' on aarch64" >&2
    exit 1
  fi
  kinds+=("$x86_kind")
done
echo "x86-64 on four road search threads and aarch64 on one agree on $ticks think-tick state hashes," \
  "the replay's final hash $x86_replay," \
  "the robot battle's $x86_robots, the campaign's ${kinds[0]} and the training camp's ${kinds[1]}"
