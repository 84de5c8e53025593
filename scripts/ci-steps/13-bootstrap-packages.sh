#!/usr/bin/env bash
# What scripts/bootstrap.sh installs is enough for a fresh machine:
# - every program that a script or a ci-step calls is in its table of tools,
#   and on this machine (where bootstrap has installed the list) the program's
#   file belongs to the package the table names or to one it depends on;
# - the list installs from an empty package status (a simulation with apt's
#   local lists, nothing downloaded), clang's sanitizer and fuzzer runtime and
#   python3 among what it installs.
set -euo pipefail
cd "$(dirname "$0")/../.."
status=0
fail() { echo "$*" >&2; status=1; }

declare -A package_of
while read -r package names; do
  for name in $names; do package_of[$name]=$package; done
done < <(scripts/bootstrap.sh --tools)
mapfile -t packages < <(scripts/bootstrap.sh --packages)

# Every call in the scripts has its package.
while read -r name where; do
  [[ -n "${package_of[$name]:-}" ]] || fail "$where calls $name, which scripts/bootstrap.sh brings with no package"
done < <(python3 scripts/script-commands.py scripts/*.sh scripts/ci-steps/*.sh .ci/run)

# The table is true of this machine: each program is a file of its package
# or of a package its package depends on (one look-up for all the files).
# A program's file may be known to dpkg under /bin or /usr/bin (the two are
# one folder), or behind an alternative's link: every such name is asked.
declare -A names_of
lookups=()
for name in "${!package_of[@]}"; do
  for path in "/usr/bin/$name" "/bin/$name" "/usr/sbin/$name" "/sbin/$name"; do
    [[ -e "$path" ]] || continue
    names_of[$name]+="$path $(readlink -f "$path") "
    lookups+=("$path" "$(readlink -f "$path")")
  done
done
declare -A owner_at
while IFS= read -r line; do
  owner_at[${line#*: }]=${line%%:*}
done < <(dpkg-query -S "${lookups[@]}" 2>/dev/null | grep -v '^diversion' | sed 's/^\([^:,]*\)[^ ]* \(.*\)$/\1: \2/')
for name in "${!package_of[@]}"; do
  package=${package_of[$name]}
  owner=""
  for path in ${names_of[$name]:-}; do
    owner=${owner_at[$path]:-}
    [[ -n "$owner" ]] && break
  done
  if [[ -z "$owner" ]]; then
    fail "$name: no package of this machine holds it (scripts/bootstrap.sh names $package)"
    continue
  fi
  depends=$(dpkg-query -W -f='${Depends}, ${Pre-Depends}' "$package" 2>/dev/null | tr ',|' '\n\n' |
            sed 's/^ *//; s/[ :].*//')
  if [[ "$owner" != "$package" ]] && ! grep -qx "$owner" <<< "$depends"; then
    fail "$name comes from $owner, which $package does not bring (scripts/bootstrap.sh)"
  fi
done

# From nothing: a simulated install on an empty package status.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$work/status"
if ! apt-get -s -o Dir::State::status="$work/status" install --no-install-recommends "${packages[@]}" \
     > "$work/simulation.txt" 2>&1; then
  cat "$work/simulation.txt" >&2
  fail "the list does not install on an empty machine"
fi
installed=$(sed -n 's/^Inst \([^ ]*\) .*\[\([^]]*\)\].*/\1 \2/p' "$work/simulation.txt")
native=$(dpkg --print-architecture)
for package in "${packages[@]}"; do
  name=${package%%:*} arch=$native
  [[ "$package" == *:* ]] && arch=${package##*:}
  grep -qE "^$(sed 's/[+.]/\\&/g' <<< "${name}")(:$arch)? ($arch|all)$" <<< "$installed" ||
    fail "the simulated install from an empty machine leaves out $package"
done
# What a clang install leaves out unless asked (only recommended).
for package in libclang-rt-14-dev python3; do
  grep -q "^$package " <<< "$installed" || fail "the install from an empty machine has no $package"
done
echo "from an empty machine the list installs $(wc -l <<< "$installed") packages, among them:"
grep -E '^(libclang-rt-14-dev|python3|openssl|clang|cmake) ' <<< "$installed" | sed 's/^/  /'
[[ $status -eq 0 ]] && echo "every program the scripts call comes from a package on the list"
exit $status
