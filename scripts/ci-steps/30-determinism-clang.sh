#!/usr/bin/env bash
# Battle determinism between compilers and road search threads: the scripted
# headless battles of tools/hashcheck are built a second time with clang
# (release, optimised) and must print exactly the per-tick state hashes of the
# g++ build; the g++ build plays them on one road search thread and on four,
# the clang build on four, all to the same hashes.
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
timeout 120 "$gxx_dir/tools/hashcheck/hashcheck" 120000 --threads 1 > "$out/gxx.txt" 2> /dev/null
timeout 120 "$gxx_dir/tools/hashcheck/hashcheck" 120000 --threads 4 > "$out/gxx-threads.txt" 2> /dev/null
timeout 120 "$clang_dir/tools/hashcheck/hashcheck" 120000 --threads 4 > "$out/clang.txt" 2> /dev/null
ticks=$(wc -l < "$out/gxx.txt")
if [ "$ticks" -lt 1000 ]; then
  echo "hashcheck printed only $ticks ticks" >&2
  exit 1
fi
if ! cmp -s "$out/gxx.txt" "$out/gxx-threads.txt"; then
  echo "one and four road search threads diverge; first differing tick:" >&2
  diff "$out/gxx.txt" "$out/gxx-threads.txt" | head -4 >&2
  exit 1
fi
if ! cmp -s "$out/gxx.txt" "$out/clang.txt"; then
  echo "g++ and clang builds diverge; first differing tick:" >&2
  diff "$out/gxx.txt" "$out/clang.txt" | head -4 >&2
  exit 1
fi
echo "g++ on one and on four road search threads and clang on four agree on $ticks think-tick state hashes"
