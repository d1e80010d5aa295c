#!/usr/bin/env bash
# Install what is missing, build, run every test, then run each benchmark once on small data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/check-layout.sh
scripts/build.sh
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600
