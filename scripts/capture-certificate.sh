#!/usr/bin/env bash
# Writes the sample five-generation certificate (a kennel picture in the
# header, champions and long names among the ancestors) and renders it to PNG
# with pdftoppm.
# Usage: scripts/capture-certificate.sh OUT.png [BUILD_DIR] [DPI]   (BUILD_DIR defaults to build, DPI to 110)
set -euo pipefail
out="$(realpath -m "$1")"
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${2:-$here/build}")"
dpi="${3:-110}"
sample="$build/tests/print/sample_certificate"
[ -x "$sample" ] || { echo "build the project first: $sample is missing" >&2; exit 1; }
command -v pdftoppm >/dev/null || { echo "needs Debian's poppler-utils package" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen "$sample" "$work/Rex.pdf"
pdftoppm -r "$dpi" -png -singlefile "$work/Rex.pdf" "$work/Rex"
mv "$work/Rex.png" "$out"
echo "wrote $out"
