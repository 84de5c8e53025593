#!/usr/bin/env bash
# Every thread the system starts is joined on shutdown: no source may detach one.
set -euo pipefail
cd "$(dirname "$0")/../.."
if grep -rnE '\.detach[[:space:]]*\(|pthread_detach|PTHREAD_CREATE_DETACHED' \
     --include='*.cpp' --include='*.h' --include='*.hpp' --include='*.cc' \
     engine Classes platform tools tests bench; then
  echo "detached threads found (join them on shutdown instead)" >&2
  exit 1
fi
echo "no detached threads"
