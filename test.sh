#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test of Brindlewick:
#   1. the test suite (ctest) on the normal build in build/, whose sources
#      in src/ are built with warnings as errors (BRINDLEWICK_WERROR);
#   2. the fuzz targets, each for a bounded time (scripts/fuzz.sh);
#   3. the whole test suite again on a build with AddressSanitizer,
#      LeakSanitizer and UndefinedBehaviorSanitizer, in build-asan/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh" test
cd "$here"
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

echo "== test suite"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== fuzzing"
scripts/fuzz.sh

echo "== test suite under the sanitizers"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DBRINDLEWICK_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
