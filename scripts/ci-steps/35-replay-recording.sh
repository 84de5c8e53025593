#!/usr/bin/env bash
# A live two-client session on the loopback battle server replays to the live
# clients' final state hash (the clients on the library's one road search
# thread, the replay on four); the bundled recording plays with its checksum
# verified; a changed one, or one cut inside a record or at a record boundary,
# is refused.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${IRONVALE_BUILD_DIR:-build/dev}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
live=$("$build/tools/replaymaker/replaymaker" "$work/session.data" 2>/dev/null | sed -n 's/.*final hash \([0-9a-f]*\)$/\1/p')
replayed=$("$build/bin/ironvale" replay "$work/session.data" --map 1 --threads 4 2>/dev/null | sed -n 's/^final state hash: //p')
if [ -z "$live" ] || [ "$live" != "$replayed" ]; then
  echo "replay hash '$replayed' differs from the live session's '$live'" >&2
  exit 1
fi
"$build/bin/ironvale" replay Resources/replay/BattleMessage.data --map 1 > /dev/null 2>&1
# The bundled recording carries its checksum; one changed value is refused.
"$build/bin/ironvale" replay Resources/replay/BattleMessage.data --map 1 2>/dev/null | grep -q '^checksum: verified$' || {
  echo "the bundled recording's checksum is not verified" >&2
  exit 1
}
# The host logs no debug line by default; with --verbose it does, each missing
# picture sheet once.
quiet=$("$build/bin/ironvale" replay Resources/replay/BattleMessage.data --map 1 2>&1 > /dev/null)
if grep -q '^D/' <<< "$quiet"; then
  printf 'a default replay prints debug lines:\n%s\n' "$quiet" >&2
  exit 1
fi
verbose=$("$build/bin/ironvale" replay Resources/replay/BattleMessage.data --map 1 --verbose 2>&1 > /dev/null)
sheets=$(grep '^D/SpriteFrameCache: sheet ' <<< "$verbose" || true)
if [ -z "$sheets" ] || [ -n "$(sort <<< "$sheets" | uniq -d)" ] || grep -q '^D/FileUtils: not found: .*\.plist$' <<< "$verbose"; then
  printf 'with --verbose each missing sheet is to be logged once:\n%s\n' "$verbose" >&2
  exit 1
fi
cp Resources/replay/BattleMessage.data "$work/changed.data"
printf '\x7f' | dd of="$work/changed.data" bs=1 seek=30 conv=notrunc status=none
if "$build/bin/ironvale" replay "$work/changed.data" --map 1 > /dev/null 2>&1; then
  echo "a recording with a changed byte was not refused" >&2
  exit 1
fi
head -c 9000 Resources/replay/BattleMessage.data > "$work/cut.data"
if "$build/bin/ironvale" replay "$work/cut.data" --map 1 > /dev/null 2>&1; then
  echo "a truncated recording was not refused" >&2
  exit 1
fi
# Cut at a record boundary (after the checksum notice and the start message):
# the notice says a checksum record must end it, so this is refused too.
start=$(od -An -t u4 -j 16 -N 4 Resources/replay/BattleMessage.data | tr -d ' ')
head -c $((16 + 4 + start)) Resources/replay/BattleMessage.data > "$work/boundary.data"
if "$build/bin/ironvale" replay "$work/boundary.data" --map 1 > /dev/null 2>&1; then
  echo "a recording cut at a record boundary was not refused" >&2
  exit 1
fi
echo "replay of a live session matches it ($live); damaged recordings are refused"
