#!/usr/bin/env bash
# Runs one test executable offscreen with fresh, private XDG folders.
set -u
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qmtest.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/data" "$tmp/config" "$tmp/runtime" "$tmp/cache"
chmod 700 "$tmp/runtime"
export XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime" XDG_CACHE_HOME="$tmp/cache"
export HOME="$tmp"
export QT_QPA_PLATFORM="${QM_TEST_QPA:-offscreen}"
export LC_ALL=C.UTF-8
"$@"
