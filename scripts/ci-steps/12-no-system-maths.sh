#!/usr/bin/env bash
# No system maths in battle logic: the objects of the battle libraries (logic,
# units, map, crowd, robots) may call the exact functions of the C library (sqrt,
# floor, ceil, round, trunc, fmod, fabs) but no transcendental one, whose last
# bits differ between C libraries and processors. Logic uses the deterministic
# functions of foundation/LogicMath.h instead. The scene is presentation and
# is not checked.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${IRONVALE_BUILD_DIR:-build/dev}
modules=(logic unit map crowd robot)
transcendental='^(a?(sin|cos|tan)h?|atan2|sincos|exp|exp2|expm1|log|log2|log10|log1p|pow|cbrt|hypot)[fl]?$'
archives=()
for module in "${modules[@]}"; do
  archive="$build/Classes/battle/$module/libcore_battle_$module.a"
  if [ ! -f "$archive" ]; then
    cmake --build "$build" --target "core_battle_$module" -j 8 > /dev/null
  fi
  archives+=("$archive")
done
# nm -P: "archive[object]: symbol type ..."; undefined symbols only.
calls=$(nm -u -A -P "${archives[@]}" |
        awk '{ symbol = $2; sub(/@.*/, "", symbol); print $1, symbol }' |
        awk -v pattern="$transcendental" '$2 ~ pattern' || true)
if [ -n "$calls" ]; then
  echo "battle logic calls the C library's transcendental functions (use foundation/LogicMath.h):" >&2
  echo "$calls" | sed 's/^/  /' >&2
  exit 1
fi
objects=$(nm -A -P "${archives[@]}" 2>/dev/null | awk '{print $1}' | sort -u | wc -l)
echo "no transcendental C library call in the $objects objects of the battle libraries"
