#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test of Brindlewick.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh" test
cd "$here"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
