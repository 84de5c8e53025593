#!/usr/bin/env bash
# Battle determinism between compilers: the scripted headless battle of
# tools/hashcheck is built a second time with clang (release, optimised) and
# must print exactly the per-tick state hashes of the g++ build.
set -euo pipefail
cd "$(dirname "$0")/../.."
gxx_dir=build/dev
clang_dir=build/clang-hashcheck
if [ ! -x "$gxx_dir/tools/hashcheck/hashcheck" ]; then
  cmake --preset dev -B "$gxx_dir" > /dev/null
fi
cmake --build "$gxx_dir" --target hashcheck -j 8 > /dev/null
cmake --preset clang -B "$clang_dir" > /dev/null
cmake --build "$clang_dir" --target hashcheck -j 8 > /dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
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
