#!/usr/bin/env bash
# A live two-client session on the loopback battle server replays to the live
# clients' final state hash; the bundled recording plays; a cut one is refused.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${IRONVALE_BUILD_DIR:-build/dev}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
live=$("$build/tools/replaymaker/replaymaker" "$work/session.data" 2>/dev/null | sed -n 's/.*final hash \([0-9a-f]*\)$/\1/p')
replayed=$("$build/bin/ironvale" replay "$work/session.data" 2>/dev/null | sed -n 's/^final state hash: //p')
if [ -z "$live" ] || [ "$live" != "$replayed" ]; then
  echo "replay hash '$replayed' differs from the live session's '$live'" >&2
  exit 1
fi
"$build/bin/ironvale" replay Resources/replay/BattleMessage.data > /dev/null 2>&1
head -c 9000 Resources/replay/BattleMessage.data > "$work/cut.data"
if "$build/bin/ironvale" replay "$work/cut.data" > /dev/null 2>&1; then
  echo "a truncated recording was not refused" >&2
  exit 1
fi
echo "replay of a live session matches it ($live); damaged recordings are refused"
