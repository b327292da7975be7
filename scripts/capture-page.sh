#!/usr/bin/env bash
# Exports a sample five-generation pedigree page (a kennel picture in the
# header, champions among the ancestors) and photographs it in headless
# Chromium.
# Usage: scripts/capture-page.sh OUT.png [BUILD_DIR]   (BUILD_DIR defaults to build)
set -euo pipefail
out="$(realpath -m "$1")"
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${2:-$here/build}")"
sample="$build/tests/export/sample_page"
[ -x "$sample" ] || { echo "build the project first: $sample is missing" >&2; exit 1; }
command -v chromium >/dev/null || { echo "needs Debian's chromium package" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/page"
QT_QPA_PLATFORM=offscreen "$sample" "$work/page/Rex.html"
chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$work/profile" --hide-scrollbars \
  --window-size=1100,880 --screenshot="$out" "file://$work/page/Rex.html" 2>/dev/null
echo "wrote $out"
