#!/usr/bin/env bash
# Builds and runs the fuzz target of the old-table reader with clang's libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer (not part of the test run).
#   scripts/fuzz.sh [seconds]     default 600
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-600}
out=build-fuzz
mkdir -p "$out" "$out/corpus"
cxx=$(command -v clang++-14 || command -v clang++)
# shellcheck disable=SC2046
"$cxx" -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc $(pkg-config --cflags Qt6Core) \
  fuzz/paradox_fuzz.cpp src/backup/paradox.cpp src/backup/codepages.cpp \
  $(pkg-config --libs Qt6Core) -o "$out/paradox_fuzz"
cp -n fuzz/corpus/paradox/* "$out/corpus/" 2>/dev/null || true
"$out/paradox_fuzz" -max_total_time="$secs" -max_len=65536 -rss_limit_mb=2048 "$out/corpus"
