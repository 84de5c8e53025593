#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. The arm64
# packages serve the aarch64 determinism step (scripts/ci-steps/32-determinism-aarch64.sh):
# a cross-compiler, qemu-user to run its programs, and the arm64 -dev packages
# of the libraries the battle core and the desktop host link (OpenSSL seals the
# desktop key store).
#
#   scripts/bootstrap.sh             installs what is missing
#   scripts/bootstrap.sh --packages  prints the list, one package a line
#   scripts/bootstrap.sh --tools     prints the programs and their packages
#
# Installs leave out what a package only recommends: clang's sanitizer and
# fuzzer runtime and python3 come with clang only as recommendations, so the
# list names them itself.
set -euo pipefail
libraries=(libsqlite3-dev libcurl4-openssl-dev zlib1g-dev libminizip-dev rapidjson-dev libpolyclipping-dev
           libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libssl-dev
           libclang-rt-14-dev  # clang's sanitizer and fuzzer runtime
           libsqlite3-dev:arm64 libcurl4-openssl-dev:arm64 zlib1g-dev:arm64 libminizip-dev:arm64
           libpolyclipping-dev:arm64 libssl-dev:arm64)
# The programs that the scripts, the ci-steps and the tests run, after the
# package that brings each (as a file of its own or of a package it depends
# on). scripts/ci-steps/13-bootstrap-packages.sh checks every call in the
# scripts against this table, and installs the list in a simulation on a
# machine with no packages at all.
tools=(
  "bash                        bash"
  "coreutils                   cat comm cp cut date dd dirname env head id mkdir mktemp nproc od paste readlink rm seq sleep
                               sort stat tail tee timeout tr uniq wc"
  "findutils                   find xargs"
  "grep                        grep"
  "sed                         sed"
  "mawk                        awk"
  "diffutils                   cmp diff"
  "dpkg                        dpkg dpkg-query"
  "apt                         apt-get"
  "cmake                       cmake ctest"
  "ninja-build                 ninja"
  "pkg-config                  pkg-config"
  "g++                         g++"
  "binutils                    nm ar ld"
  "clang                       clang clang++"
  "crossbuild-essential-arm64  aarch64-linux-gnu-g++ aarch64-linux-gnu-gcc"
  "qemu-user                   qemu-aarch64"
  "python3                     python3"
  "openssl                     openssl"
)
# Where they are run from: bash, the coreutils, findutils, grep, sed, awk and
# diffutils by the scripts and the ci-steps; dpkg and apt-get here; cmake,
# ctest, ninja (the presets' generator), pkg-config (the libraries' look-up),
# g++ and binutils by every build; clang by the fuzz steps and the second
# compiler's determinism step; the arm64 cross-compiler and qemu-aarch64 by the
# aarch64 determinism step; python3 by the fuzz steps' seed makers; openssl by
# the tests' TLS servers (tests/support makes their certificates); nm by the
# library's export check and the system-maths step.
packages=()
for entry in "${tools[@]}"; do packages+=("${entry%% *}"); done
packages+=("${libraries[@]}")
if [[ "${1:-}" == --packages ]]; then
  printf '%s\n' "${packages[@]}"
  exit 0
elif [[ "${1:-}" == --tools ]]; then
  set -f  # each entry's words, on one line
  for entry in "${tools[@]}"; do echo $entry; done
  exit 0
elif [[ $# -ne 0 ]]; then
  echo "usage: scripts/bootstrap.sh [--packages | --tools]" >&2
  exit 2
fi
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
