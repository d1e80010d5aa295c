#!/usr/bin/env bash
# Install what is missing, check layout, format and that the English translation covers every
# text, build with warnings as errors and run every test (each benchmark once on small data
# among them); then build the suite again with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan and run it there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/check-layout.sh
scripts/check-format.sh
scripts/check-translations.sh
scripts/build.sh -DQM_WERROR=ON
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600

# Benchmarks are left out of the sanitized run: they measure the plain build.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_WERROR=ON -DQM_SANITIZE=ON \
  -DQM_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/cmake/lsan.supp:print_suppressions=0"
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 900
