#!/usr/bin/env bash
# The login through `ironvale run --main-server` against tools/hallservers in
# both modes (device id; account, typed into the login box, then remembered
# by the next run) reaches the hall, and no token, key or password shows in
# what it prints, in its log or in the writable folder's files: the main
# server's token, the player's keys, the update and match keys appear
# nowhere, and the password only in sealed form in the settings store. The
# channel logins through the desktop SDK stand-in (Tencent WeChat, then its
# returning start with the kept openid, QQ; YSDK; KuPai, then its returning
# start; Simple) reach the hall too, and neither the SDK's codes and tokens
# nor the openids show anywhere or lie in the files in the clear. A failed
# update check is played as a player meets it, in the account, Tencent and
# KuPai modes against an update server that refuses the first check and one
# that answers it with a text that is not JSON: the restart box shows, its
# button restarts the client, and the next start signs in by itself (no
# account typed, no SDK login) and reaches the hall.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${IRONVALE_BUILD_DIR:-build/dev}
cmake --build "$build" --target ironvale_host hallservers -j 8 > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

password='Pw+Sec&7%x'
secrets=(tk-main-7f3a pk-game-91c2 up-key-55d0 spk-desktop mk-desktop "$password"
  wx-code- qq-at- qq-oid- ys-at- ys-oid- kp-code- sp-tok- wx-oid-desktop puid-desktop)
run() {
  local name=$1
  shift
  if ! scripts/run-hall.sh "$build" --seconds 12 --launch-mode 1 "$@" > "$work/$name.out" 2> "$work/$name.err"; then
    echo "ironvale run ($name) did not reach the hall:" >&2
    cat "$work/$name.out" "$work/$name.err" >&2
    exit 1
  fi
  grep -q '^Running scene: HallScene; scene type 3$' "$work/$name.out"
  for secret in "${secrets[@]}"; do
    if grep -qF -- "$secret" "$work/$name.out" "$work/$name.err"; then
      echo "ironvale run ($name) shows a secret (${secret:0:3}...) in its output or log" >&2
      exit 1
    fi
  done
}
run device --writable "$work/device"
run account --writable "$work/account" --login-mode 2 --account 13800000000 --password "$password"
grep -q 'the account 13800000000 is typed into the login box' "$work/account.out"
# The second run signs in with the remembered account: no box.
run remembered --writable "$work/account" --login-mode 2
if grep -q 'typed into the login box' "$work/remembered.out"; then
  echo "the remembered account did not sign in by itself" >&2
  exit 1
fi
run tencent --writable "$work/tencent" --login-mode 7 --path 2
grep -q 'Java: BaseSDKRealization.login (I)V 2$' "$work/tencent.out"
run tencent-returning --writable "$work/tencent" --login-mode 7
if grep -q 'Java: BaseSDKRealization.login' "$work/tencent-returning.out"; then
  echo "the returning WeChat player did not sign in with the kept openid" >&2
  exit 1
fi
run qq --writable "$work/qq" --login-mode 7 --path 3
run ysdk --writable "$work/ysdk" --login-mode 6 --path 3
run kupai --writable "$work/kupai" --login-mode 20
run kupai-returning --writable "$work/kupai" --login-mode 20
if grep -q 'Java: BaseSDKRealization.login' "$work/kupai-returning.out"; then
  echo "the returning KuPai player did not sign in with the kept id" >&2
  exit 1
fi
run simple --writable "$work/simple" --login-mode 100
grep -q 'Java: SDKPlusRealization.reportData' "$work/simple.out"
# count NAME PATTERN WANTED: the lines of the run's output matching PATTERN number WANTED.
count() {
  local found
  found=$(grep -cE -- "$2" "$work/$1.out" || true)
  if [ "$found" -ne "$3" ]; then
    printf 'ironvale run (%s): %s lines matching "%s", %s wanted, in:\n' "$1" "$found" "$2" "$3" >&2
    cat "$work/$1.out" >&2
    exit 1
  fi
}
for failure in refuse notjson; do
  run "update-$failure-account" --update "$failure" --seconds 25 --writable "$work/update-$failure-account" \
    --login-mode 2 --account 13800000000 --password "$password"
  count "update-$failure-account" 'is typed into the login box' 1
  run "update-$failure-tencent" --update "$failure" --seconds 25 --writable "$work/update-$failure-tencent" \
    --login-mode 7 --path 2
  count "update-$failure-tencent" 'Java: BaseSDKRealization\.login ' 1
  run "update-$failure-kupai" --update "$failure" --seconds 25 --writable "$work/update-$failure-kupai" \
    --login-mode 20
  count "update-$failure-kupai" 'Java: BaseSDKRealization\.login ' 1
  for mode in account tencent kupai; do
    count "update-$failure-$mode" '^  t=.* the update check failed: the box says ".+"; its button is tapped$' 1
    count "update-$failure-$mode" '^  t=.* the login screen opens$' 2
    count "update-$failure-$mode" '^  t=.* scene: LoadingScene$' 2
    count "update-$failure-$mode" '^  t=.* the hall server accepts the login$' 1
  done
done
for secret in "${secrets[@]}"; do
  if grep -rqF -- "$secret" "$work/device" "$work/account" "$work/tencent" "$work/qq" "$work/ysdk" "$work/kupai" \
    "$work/simple" "$work"/update-*-*/; then
    echo "a secret (${secret:0:3}...) is stored in the clear in the writable folder" >&2
    exit 1
  fi
done
grep -q '"login_remember_pw":"k1:' "$work/account/settings.json"
[ "$(stat -c %a "$work/account/device.key")" = 600 ]
grep -q '"login_logined_tencent_openid":"k1:' "$work/tencent/settings.json"
grep -q '"login_logined_kupai_openid":"k1:' "$work/kupai/settings.json"
echo "the login signs in in every mode, also through a failed update check's restart; no token, key, password or openid shows in the output, the log or the files"
