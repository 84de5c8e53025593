#!/usr/bin/env bash
# Dependencies point downward only: the engine includes nothing of the game or
# the platform, and the game includes nothing of the platform (it reaches the
# platform through the interfaces it declares).
set -euo pipefail
cd "$(dirname "$0")/../.."
game_folders=$(find Classes -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | paste -sd '|')
failed=0
if grep -rnE "#include \"(platform/|(${game_folders})/)" engine; then
  echo "the engine includes game or platform headers" >&2
  failed=1
fi
if grep -rnE '#include "platform/' Classes; then
  echo "the game includes platform headers" >&2
  failed=1
fi
[[ $failed -eq 0 ]] && echo "layers are kept apart"
exit $failed
