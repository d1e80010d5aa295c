#!/usr/bin/env bash
# Configure and build into ./build (Release with debug info); extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
cmake --build build -j "$jobs"
