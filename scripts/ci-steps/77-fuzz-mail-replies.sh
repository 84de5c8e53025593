#!/usr/bin/env bash
# Bounded fuzz run (about 5 s, FUZZ_SECONDS) of the mail centre's readers:
# the "11807" notices, the "10801"/"11801" pages, the "10802" read reply, the
# take-all reply and the message parameters, seeded with a reply of each kind.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=mail_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j 8
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"SNT":[{"T":"Season","U":"http://127.0.0.1/n/1","C":""},{"T":"Rest","C":"<p>x</p>"},3]}}' > "${corpus}/notices"
printf '%s' '{"data":{"URC":3,"L":[{"MID":9,"MT":2,"TT":"t","ST":1,"T":86400,"CanTK":1,"A":[{"T":1,"ID":3,"N":5}],"P":[{"1":"Ann"},{"2":[{"T":1,"ID":1,"N":2}]},{"3":2},{"4":0},{"5":1200},{"6":101},{"9":"x"}]}]}}' > "${corpus}/page"
printf '%s' '{"data":{"A":[{"T":1,"ID":3,"N":300}],"ST":2,"CT":[{"1":"#fdc=1#"},{"3":"2"},{"5":"1200"}],"TT":"1"}}' > "${corpus}/read"
printf '%s' '{"data":{"L":[[],[{"T":1,"ID":3,"N":2}],[{"T":7,"N":20}],{}]}}' > "${corpus}/takeall"
printf '%s' '{"MT":1,"P":[{"1":"a","2":[{"T":1}],"7":null}],"CT":"plain","TT":"7"}' > "${corpus}/row"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
