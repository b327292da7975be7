#!/usr/bin/env bash
# Builds and runs every benchmark and prints one report. The start-up figures
# are taken on a virtual X display (xvfb-run) when one can be started, else on
# the offscreen platform. Usage: scripts/bench.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target startup_bench brindlewick_startup_probe minimal_window_probe \
  bench_pedigreefile page_bench certificate_bench picture_size_bench analysis_bench typing_bench library_bench deep_bench >/dev/null

echo "== start-up: the program vs. a minimal Qt Widgets window (A = program, B = minimal)"
startup=("$build/bench/app/startup_bench" 21 "$build/bench/app/brindlewick_startup_probe" "$build/bench/app/minimal_window_probe")
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1024x768x24" "${startup[@]}" 2>/dev/null
else
  QT_QPA_PLATFORM=offscreen "${startup[@]}" 2>/dev/null
fi
echo "== pedigree files"
"$build/bench/files/bench_pedigreefile"
echo "== HTML page"
"$build/bench/export/page_bench"
echo "== PDF certificate next to the HTML page"
QT_QPA_PLATFORM=offscreen "$build/bench/print/certificate_bench"

echo "== breeding analysis (worst case) next to building the page"
"$build/bench/analysis/analysis_bench"
echo "== typing into a 15 MB pedigree with the analysis window open"
QT_QPA_PLATFORM=offscreen "$build/bench/analysis/typing_bench" 2>/dev/null
echo "== picture size"
"$build/bench/editor/picture_size_bench"
echo "== kennel library: 10,000 generated pedigrees (written to a temporary folder first)"
"$build/bench/library/library_bench"
echo "== the analysis at All known on 16,000 generated pedigrees (written to a temporary folder first)"
"$build/bench/library/deep_bench"
