#!/usr/bin/env bash
# Builds and runs a fuzz target with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (not part of the test run):
#   scripts/fuzz.sh paradox [seconds]    the reader of the earlier version's tables
#   scripts/fuzz.sh vcard [seconds]      the vCard reader
#   scripts/fuzz.sh icalscan [seconds]   the calendar's structure check
#   scripts/fuzz.sh icalitem [seconds]   the calendar's item reader (libical and ours)
#   scripts/fuzz.sh zipcheck [seconds]   our own checker of the zip archives of backups
# Seconds default to 600; the starting inputs are in fuzz/corpus/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-paradox}
libs=()
secs=${2:-600}
case "$target" in
  paradox) sources=(src/backup/paradox.cpp src/backup/codepages.cpp) ;;
  vcard) sources=(src/interchange/vcardcodec.cpp src/interchange/textcodec.cpp) ;;
  icalscan) sources=(src/interchange/icalscan.cpp src/interchange/textcodec.cpp) ;;
  icalitem)
    sources=(src/interchange/icalscan.cpp src/interchange/icalread.cpp src/interchange/textcodec.cpp
      src/crier/rules.cpp src/store/dates.cpp src/store/names.cpp src/platform/clock.cpp
      src/platform/qttranslations.cpp src/platform/inifile.cpp src/platform/paths.cpp)
    libs=(-lical) ;;
  zipcheck)
    sources=(src/backup/zipcheck.cpp src/backup/winzipaes.cpp src/backup/cryptolib.cpp
      src/platform/lazylibrary.cpp src/platform/paths.cpp)
    libs=(-DQM_LIBCRYPTO_SONAME=\"libcrypto.so.3\" $(pkg-config --libs zlib libdeflate) -ldl) ;;
  *) echo "unknown target: $target" >&2; exit 2 ;;
esac
out=build-fuzz/$target
mkdir -p "$out/corpus"
cxx=$(command -v clang++-14 || command -v clang++)
# shellcheck disable=SC2046
"$cxx" -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc $(pkg-config --cflags Qt6Core) \
  "fuzz/${target}_fuzz.cpp" "${sources[@]}" \
  $(pkg-config --libs Qt6Core) "${libs[@]}" -o "$out/fuzz"
cp -n fuzz/corpus/"$target"/* "$out/corpus/" 2>/dev/null || true
"$out/fuzz" -max_total_time="$secs" -max_len=65536 -rss_limit_mb=2048 "$out/corpus"
