#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. The arm64
# packages serve the aarch64 determinism step (scripts/ci-steps/32-determinism-aarch64.sh):
# a cross-compiler, qemu-user to run its programs, and the arm64 -dev packages
# of the libraries the battle core and the desktop host link (OpenSSL seals the
# desktop key store).
set -euo pipefail
packages=(cmake g++ ninja-build pkg-config libsqlite3-dev libcurl4-openssl-dev zlib1g-dev
          libminizip-dev rapidjson-dev libpolyclipping-dev libgtest-dev libgmock-dev
          libbenchmark-dev libcpp-httplib-dev clang
          crossbuild-essential-arm64 qemu-user
          libsqlite3-dev:arm64 libcurl4-openssl-dev:arm64 zlib1g-dev:arm64 libminizip-dev:arm64
          libpolyclipping-dev:arm64 libssl-dev libssl-dev:arm64)
# A bare name stands for the machine's own architecture (or an
# architecture-independent package); once arm64 copies are installed too,
# dpkg reports both, so the architecture is read along with the status.
native=$(dpkg --print-architecture)
installed() {
  local wanted=$native name=$1
  if [[ "$1" == *:* ]]; then
    name=${1%%:*}
    wanted=${1##*:}
  fi
  dpkg-query -W -f='${Status} ${Architecture}\n' "$name" 2>/dev/null |
    grep -qE "^install ok installed ($wanted|all)\$"
}
missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "bootstrap: installing ${missing[*]}"
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if [[ " ${missing[*]}" == *":arm64"* ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $sudo dpkg --add-architecture arm64
fi
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
