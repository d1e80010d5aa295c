#!/usr/bin/env bash
# Install what is missing, build and start Quillmere.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
exec build/bin/Quillmere
