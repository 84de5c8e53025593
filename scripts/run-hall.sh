#!/usr/bin/env bash
# Starts the hallservers tool of a build tree (the main, game and update
# servers and the hall and match sockets on 127.0.0.1), runs `ironvale run
# --main-server` of the same tree against it with the further options given
# (--login-mode, --account, --password among them), and stops the servers;
# `--silent main|game|hall|match` first makes that server silent; `--new-player`
# and `--update` go to both (the servers sign in an account without a role,
# the run creates it; the update server offers an update, the run takes it);
# `--update refuse|notjson` goes to the servers only (the update server's first
# check is refused or not JSON; the run confirms the restart box and signs in
# again); with `--tour` the servers play the unit selection too (--selection). The servers
# journal every request into a file the run gets as --servers-journal, and push
# what the run appends to the file it gets as --servers-orders. With
# HALLSERVERS_LOG set, what the servers printed is copied there at the end.
#   scripts/run-hall.sh BUILD_DIR [--silent WHICH] [--update refuse|notjson] [ironvale run options...]
set -euo pipefail
build=$1
shift
servers_options=()
if [ "${1:-}" = "--silent" ]; then
  servers_options=(--silent "$2")
  shift 2
fi
run_options=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--update" ] && { [ "${2:-}" = refuse ] || [ "${2:-}" = notjson ]; }; then
    servers_options+=(--update "$2")
    shift 2
    continue
  fi
  if [ "$1" = "--new-player" ] || [ "$1" = "--update" ]; then servers_options+=("$1"); fi
  # The hall tour goes on from a ready check into the unit selection.
  if [ "$1" = "--tour" ]; then servers_options+=(--selection); fi
  run_options+=("$1")
  shift
done
work=$(mktemp -d)
: > "$work/servers.orders"
# Made before the servers start, so that the wait below never reads a file
# the background start has not made yet.
: > "$work/servers.out"
servers=""
cleanup() {
  if [ -n "$servers" ]; then kill "$servers" 2> /dev/null || true; wait "$servers" 2> /dev/null || true; fi
  if [ -n "${HALLSERVERS_LOG:-}" ]; then cp "$work/servers.out" "$HALLSERVERS_LOG"; fi
  rm -rf "$work"
}
trap cleanup EXIT
"$build/tools/hallservers/hallservers" --seconds 300 "${servers_options[@]}" --journal "$work/servers.journal" \
  --orders "$work/servers.orders" > "$work/servers.out" &
servers=$!
for _ in $(seq 1 100); do
  grep -q '^match socket: ' "$work/servers.out" && break
  sleep 0.1
done
url=$(sed -n 's/^main server: //p' "$work/servers.out")
if [ -z "$url" ]; then
  echo "hallservers gave no address" >&2
  cat "$work/servers.out" >&2
  exit 1
fi
"$build/bin/ironvale" run --main-server "$url" --servers-journal "$work/servers.journal" \
  --servers-orders "$work/servers.orders" "${run_options[@]}"
