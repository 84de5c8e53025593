#!/usr/bin/env bash
# Dependencies point downward only: the engine includes nothing of the game or
# the platform, and the game includes nothing of the platform (it reaches the
# platform through the interfaces it declares). Inside Classes/ the modules
# stand in the one order of docs/layout.md: a module includes, and names in
# its DEPS, only modules before it, and Classes/CMakeLists.txt adds them in
# that order.
set -euo pipefail
cd "$(dirname "$0")/../.."
failed=0
fail() {
  echo "$1" >&2
  failed=1
}

game_folders=$(find Classes -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | paste -sd '|')
if grep -rnE "#include \"(platform/|(${game_folders})/)" engine; then
  fail "the engine includes game or platform headers"
fi
if grep -rnE '#include "platform/' Classes; then
  fail "the game includes platform headers"
fi

# The documented order, one module per word.
read -r -a modules <<< "$(sed -n 's/^Module order: //p' docs/layout.md | sed 's/ → / /g')"
if [[ ${#modules[@]} -eq 0 ]]; then
  echo "docs/layout.md has no \"Module order: \" line" >&2
  exit 1
fi

# Every folder with a module library is in the order, and nothing else.
built=$(grep -l 'ironvale_module(' $(find Classes -mindepth 2 -name CMakeLists.txt) |
  sed 's#^Classes/##; s#/CMakeLists.txt$##' | sort)
documented=$(printf '%s\n' "${modules[@]}" | sort)
if [[ "$built" != "$documented" ]]; then
  diff <(echo "$documented") <(echo "$built") >&2 || true
  fail "the modules of Classes/ (right) differ from the order in docs/layout.md (left)"
fi
added=$(tr '\n' ' ' < Classes/CMakeLists.txt | sed -n 's/.*foreach(module \([^)]*\)).*/\1/p' | xargs)
if [[ "$added" != "${modules[*]}" ]]; then
  fail "Classes/CMakeLists.txt adds \"$added\", not the documented order \"${modules[*]}\""
fi

# Includes from the Classes/ root: the included module comes before the
# including one (the longest module folder that prefixes a path owns it).
if ! grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+"' Classes --include='*.h' --include='*.cpp' |
  awk -v order="${modules[*]}" '
    BEGIN { count = split(order, names, " "); for (i = 1; i <= count; ++i) rank[names[i]] = i }
    function owner(path,   i, best) {
      best = ""
      for (i = 1; i <= count; ++i)
        if (index(path, names[i] "/") == 1 && length(names[i]) > length(best)) best = names[i]
      return best
    }
    {
      file = substr($0, 1, index($0, ":") - 1)
      sub(/^Classes\//, "", file)
      match($0, /"[^"]+"/)
      included = substr($0, RSTART + 1, RLENGTH - 2)
      from = owner(file)
      to = owner(included)
      if (from != "" && to != "" && rank[to] > rank[from]) {
        print $0 "  <- " from " includes " to ", which stands above it"
        bad = 1
      }
    }
    END { exit bad }'; then
  fail "a module of Classes/ includes a module above it (order in docs/layout.md)"
fi

# Library dependencies: DEPS name only modules before the module.
declare -A rank_of_library
for i in "${!modules[@]}"; do
  name=$(tr '\n' ' ' < "Classes/${modules[$i]}/CMakeLists.txt" |
    sed -n 's/.*ironvale_module(NAME \([A-Za-z0-9_]*\).*/\1/p')
  rank_of_library["core_${name}"]=$i
done
for i in "${!modules[@]}"; do
  call=$(tr '\n' ' ' < "Classes/${modules[$i]}/CMakeLists.txt" | sed -n 's/.*ironvale_module(\([^)]*\)).*/\1/p')
  deps=$(echo "$call" | sed -n 's/.*DEPS \(.*\)/\1/p' | sed 's/ \(LIBS\|TEST_LIBS\) .*//')
  for dep in $deps; do
    if [[ -z "${rank_of_library[$dep]+set}" ]]; then
      fail "Classes/${modules[$i]}: DEPS names $dep, which is no module library"
    elif (( rank_of_library[$dep] >= i )); then
      fail "Classes/${modules[$i]}: DEPS names $dep, which does not stand below it"
    fi
  done
done

# One name per meaning: the unit type ids of foundation/UnitTypeIds.h (the
# single types; the range bounds are common numbers) and the custom event
# names are written once, as constants, and every use names the constant.
# Product code and tools are checked; tests may spell the contracts out.
id_file=Classes/foundation/UnitTypeIds.h
ids=$(sed -n 's/^constexpr UnitType \(k[A-Za-z]*\) = \([0-9]*\);.*/\1 \2/p' "$id_file" |
  grep -vE '^k[A-Za-z]*(First|Last) ' | cut -d' ' -f2 | paste -sd '|')
id_names=$(sed -n 's/^constexpr UnitType \(k[A-Za-z]*\) = .*/\1/p' "$id_file" | paste -sd '|')
sources=$(find Classes engine platform tools -name '*.h' -o -name '*.cpp' | grep -vxF "$id_file" | sort)
# Code lines only: comment lines and quoted texts (message ids are texts) are
# skipped, and so is a constant of another meaning that has the same number.
if grep -nE "(^|[^0-9A-Za-z_.\"])(${ids})([^0-9A-Za-z_.\"]|$)" $sources |
  grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' | grep -vE '^[^:]+:[0-9]+:[[:space:]]*(static )?constexpr [^=]*=' ; then
  fail "a unit type id is written as a number; name it with its unittype:: constant ($id_file)"
fi
if grep -nE "(static )?constexpr [A-Za-z0-9_:]+ (kUnitType[A-Za-z]*|${id_names}) = [0-9]" $sources; then
  fail "a unit type id is defined a second time; use its unittype:: constant ($id_file)"
fi
if grep -nE '"event_[A-Za-z0-9_]*"' $sources | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' |
  grep -vE 'constexpr const char\* k[A-Za-z0-9]* = "event_[A-Za-z0-9_]*";'; then
  fail "an event name is written as a text; name it with the constant beside its sender"
fi
duplicates=$(grep -ohE 'constexpr const char\* k[A-Za-z0-9]* = "event_[A-Za-z0-9_]*";' $sources |
  sed 's/.*= //' | sort | uniq -d)
if [[ -n "$duplicates" ]]; then
  fail "event names defined more than once: $duplicates"
fi

[[ $failed -eq 0 ]] && echo "layers are kept apart; the ${#modules[@]} modules of Classes/ lean only downward;" \
  "unit type ids and event names are named once"
exit $failed
