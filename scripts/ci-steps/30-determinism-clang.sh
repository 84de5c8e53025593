#!/usr/bin/env bash
# Battle determinism between compilers: the scripted headless battle of
# tools/hashcheck is built a second time with clang (release, optimised) and
# must print exactly the per-tick state hashes of the g++ build.
set -euo pipefail
cd "$(dirname "$0")/../.."
gxx_dir=build/dev
clang_dir=build/clang-hashcheck
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Runs a build step quietly; on failure shows the end of its output.
quiet() {
  "$@" > "$out/build.log" 2>&1 || { tail -40 "$out/build.log" >&2; echo "failed: $*" >&2; exit 1; }
}
if [ ! -x "$gxx_dir/tools/hashcheck/hashcheck" ]; then
  quiet cmake --preset dev -B "$gxx_dir"
fi
quiet cmake --build "$gxx_dir" --target hashcheck -j 8
quiet cmake --preset clang -B "$clang_dir"
quiet cmake --build "$clang_dir" --target hashcheck -j 8
timeout 120 "$gxx_dir/tools/hashcheck/hashcheck" 120000 > "$out/gxx.txt" 2> /dev/null
timeout 120 "$clang_dir/tools/hashcheck/hashcheck" 120000 > "$out/clang.txt" 2> /dev/null
ticks=$(wc -l < "$out/gxx.txt")
if [ "$ticks" -lt 1000 ]; then
  echo "hashcheck printed only $ticks ticks" >&2
  exit 1
fi
if ! cmp -s "$out/gxx.txt" "$out/clang.txt"; then
  echo "g++ and clang builds diverge; first differing tick:" >&2
  diff "$out/gxx.txt" "$out/clang.txt" | head -4 >&2
  exit 1
fi
echo "g++ and clang agree on $ticks think-tick state hashes"
