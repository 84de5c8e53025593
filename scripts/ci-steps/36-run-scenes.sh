#!/usr/bin/env bash
# The start of the game through `ironvale run`: with the SDK launch screen open
# and its picture shown (mode 3), the scenes follow one another at their
# times (the splash for 3 s, the logo for 2 s, then the loading scene, which
# opens the login), or until the channel SDK reports ready (mode 7); with the splash closed (mode 0) the logo comes first and
# no empty scene follows; a trip to the background announces itself once each
# way. A default run prints no warnings.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${IRONVALE_BUILD_DIR:-build/dev}
cmake --build "$build" --target ironvale_host -j 8 > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expect() {  # expect OUTPUT LINE...
  local output=$1
  shift
  for line in "$@"; do
    if ! grep -qxF -- "$line" <<< "$output"; then
      printf 'ironvale run: missing line "%s" in:\n%s\n' "$line" "$output" >&2
      exit 1
    fi
  done
}

splash=$("$build/bin/ironvale" run --seconds 6 --launch-mode 3 --writable "$work/splash" 2>/dev/null)
expect "$splash" \
  "  t= 0.02 s  scene: SdkLaunchScene" \
  "  t= 3.03 s  scene: LaunchScene" \
  "  t= 5.03 s  scene: LoadingScene" \
  "  t= 5.03 s  the login screen opens" \
  "Running scene: LoadingScene; scene type 5"
[[ $(grep -c '^  t=.* scene: ' <<< "$splash") -eq 3 ]] || { echo "ironvale run: more switches than three" >&2; exit 1; }

# Mode 7 waits for the channel SDK, which the desktop Java layer reports ready at 0.5 s.
waiting=$("$build/bin/ironvale" run --seconds 1 --launch-mode 7,1.5 --writable "$work/waiting" 2>/dev/null)
expect "$waiting" "  t= 0.02 s  scene: SdkLaunchScene" "  t= 0.52 s  scene: LaunchScene"

plain=$("$build/bin/ironvale" run --seconds 3 --writable "$work/plain" 2> "$work/plain.err")
expect "$plain" \
  "  t= 0.02 s  scene: LaunchScene" \
  "  t= 2.02 s  scene: LoadingScene" \
  "  t= 2.02 s  the login screen opens"
[[ $(grep -c '^  t=.* scene: ' <<< "$plain") -eq 2 ]] || { echo "ironvale run: a scene after the loading scene" >&2; exit 1; }
if grep -q '^W/' "$work/plain.err"; then
  echo "ironvale run: a default run warns:" >&2
  cat "$work/plain.err" >&2
  exit 1
fi

away=$("$build/bin/ironvale" run --seconds 3 --background 1,0.5 --writable "$work/away" 2>/dev/null)
expect "$away" \
  "  t= 1.00 s  the app goes to the background" \
  "  t= 1.50 s  the app comes back to the foreground" \
  "Background notices: 1, foreground notices: 1" \
  "  t= 2.52 s  scene: LoadingScene"
echo "the start of the game runs its scenes in order"
