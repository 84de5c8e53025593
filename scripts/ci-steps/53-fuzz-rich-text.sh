#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the rich text's markup reader, its escape
# of other players' text and its layout, seeded with a chat line, an escaped
# one, nested runs, a run with a typed "<p>" and no "</p>", and broken UTF-8.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=rich_text
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
python3 - "${corpus}" <<'PY'
import sys
corpus = sys.argv[1]
# Four option bytes (wrap width, height limit, alignments, spacing), then the markup.
seeds = {
    'chat-line': b'\x00\x00\x00\x05' + b'#fdc=160##fdc=162#[IV] Ana:#/fdc# hi #img=101##/fdc#',
    'escaped-line': b'\x64\x00\x10\x05' + b'#fdc=160#\x1b#fdc=1\x1b#x\x1b#/fdc\x1b##/fdc#',
    'nested-events': b'\x50\x32\x1c\x05' + b'#fdc=1#Go #evet=2#he\nre#/evet#.#fdc=2#a#evet=#/fdc##/fdc#',
    'typed-mask': b'\x00\x00\x00\x00' + b'#fdc=1#<p>abc<p>--#/fdc#',
    'escape-boundary': b'\x00\x00\x00\x23' + b'fdc=2#a#evet=#/fdc##/f>--',
    'broken-utf8': b'\x1e\x00\x80\x02' + b'#fdc=5#\xe4\xb8\xff\x80\xf0\x9f\x98\xc3#/fdc##img=3',
}
for name, data in seeds.items():
    open(f'{corpus}/{name}', 'wb').write(data)
PY
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=4096 "${corpus}"
