#!/usr/bin/env bash
# Bounded fuzz runs (about 5 s each, FUZZ_SECONDS) of the currency-offer and alliance reply
# readers and of the public-table rows the prices come from, seeded with the
# packaged public rows and small replies of each kind.
set -euo pipefail
cd "$(dirname "$0")/../.."
target=offer_replies
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "${target}" -j "$(nproc)"
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"RCFG":[{"PD":"p1","PN":"Pack","CL":1,"CS":6,"CT":1,"CC":60,"LT":0,"ATT":"[{\"T\":2,\"ID\":3,\"N\":5}]"}],"L":[{"CN":120,"IN":2,"CT":1,"IID":30001,"HB":1}],"Pack":[{"PT":1,"CL":1,"AId":5,"LT":30,"Att":[{"T":1,"ID":3,"N":9}]},{"PT":2,"AId":6,"GC":300}]}' > "${corpus}/offers"
printf '%s' '{"LS":[{"PID":"1001","MJ":1,"MS":1},{"PID":"7","MJ":4,"MS":2}],"MYCJ":1,"MBNUM":{"1":1,"2":2,"3":5,"4":10},"CJA":{"NN":"North","JP":2500},"CFG":{"MaxL":2,"MaxE":5,"MaxM":30,"DL":{"Min":1},"MC":{"1":20},"CN":{"Min":2,"Max":12},"CC":{"2":300},"JP":1000}}' > "${corpus}/alliance"
# The packaged public rows (their value column, unquoted).
tail -n +5 Resources/csv/CFGPublic.csv | sed -n 's/^[^,]*,"\(.*\)",[^"]*$/\1/p' | sed 's/""/"/g' | {
  index=0
  while IFS= read -r line; do
    printf '%s' "${line}" > "${corpus}/public-${index}"
    index=$((index + 1))
  done
}
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"

# The purchase replies of the main server: the order reply and the receipt
# confirmation's reply (about 5 s, FUZZ_SECONDS).
target=purchase_replies
cmake --build build/fuzz --target "${target}" -j "$(nproc)"
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"OrdersNum":"A1","OrdersTime":5,"SDKHook":{"k":[1,{"s":"x"}]}}}' > "${corpus}/order"
printf '%s' '{"status":{"flag":2,"content":"later"},"data":{"DoubleCheck":1}}' > "${corpus}/receipt"
# A hook whose number the JSON library reads as an infinity (once a crash: the
# hook could not be written back as JSON).
printf '%s' '{"status":{},"data":{"OrdersTime":0,"SDKHook":{"k":[1,66666666666600000000000000000000000000000000007000e+264,{"s":"x"}]}}}' > "${corpus}/order-number-too-big"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"

# The mall's replies: the goods list, the item shop and an exchange code (about 5 s, FUZZ_SECONDS).
target=mall_replies
cmake --build build/fuzz --target "${target}" -j "$(nproc)"
corpus="build/fuzz/corpus/${target}"
mkdir -p "${corpus}"
printf '%s' '{"status":{"flag":0},"data":{"Pack":[{"PT":0,"TT":"pack","AId":5,"GC":100,"LT":3600,"ST":1,"Att":[{"T":2,"ID":30001,"N":1}],"CL":1}],"LItem":{"LI":3,"L":[{"CN":50,"IN":1,"CT":1,"IID":30001,"HB":0}],"LT":600}}}' > "${corpus}/goods"
printf '%s' '{"status":{"flag":0},"data":{"LItem":{"LI":3,"L":[],"MinOP":1001}}}' > "${corpus}/shop"
printf '%s' '{"status":{"flag":0},"data":{"A":[{"T":1,"ID":1,"N":100}]}}' > "${corpus}/exchange"
echo "-- fuzzing ${target}"
"build/fuzz/fuzz/${target}" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=5 -rss_limit_mb=2048 -max_len=65536 "${corpus}"
