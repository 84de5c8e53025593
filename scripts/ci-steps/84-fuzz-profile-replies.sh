#!/usr/bin/env bash
# Bounded fuzz runs (about 5 s each, FUZZ_SECONDS) of what the profile
# screens of the player card read: the owned heads and frames ("10206") and
# the catalogue rows of heads and frames; the titles ("10209"), the created
# title ("10211") and the custom-title and nickname rows. Seeded with one of
# each.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target head_catalogue title_replies -j 8
run() {
  echo "-- fuzzing $1"
  "build/fuzz/fuzz/$1" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 \
    "build/fuzz/corpus/$1"
}
corpus="build/fuzz/corpus/head_catalogue"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"Photo":[1,100,101],"Frame":[2,3]}}' > "${corpus}/owned"
printf '%s' '{"1":{"S":0},"2":{"S":-1},"100":{},"101":{"S":1,"ID":1,"N":300},"-3":{"S":65535}}' > "${corpus}/heads"
printf '%s' '{"1":{"S":0},"2":{"S":1,"ID":1,"N":200},"3":{"ID":3,"N":5000}}' > "${corpus}/frames"
run head_catalogue
corpus="build/fuzz/corpus/title_replies"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"TL":[{"ID":1001},{"ID":205},{"ID":1,"N":"Ace","PD":7},{"ID":0}]}}' > "${corpus}/titles"
printf '%s' '{"status":{"flag":0},"data":{"PD":12}}' > "${corpus}/created"
printf '%s' '{"LenMin":2,"LenMax":13,"MaxNum":5,"Coin":{"3":{"ID":1,"T":1,"N":100}}}' > "${corpus}/slots"
printf '%s' '{"MinLen":4,"MaxLen":12,"FreeNum":1,"RenameRequest":{"ID":1,"T":1,"N":200}}' > "${corpus}/nickname"
run title_replies
