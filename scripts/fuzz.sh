#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, 12 by default) on its seed corpus. Fails on any finding; a
# finding is saved as fuzz-findings/crash-* for turning into a seed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-12}"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLEWICK_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzzers -j"$(nproc)"
mkdir -p fuzz-findings
status=0
for target in profile pedigree save picture page; do
  work="$(mktemp -d)"
  echo "fuzzing ${target} for ${seconds}s"
  if ! QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
       "build-fuzz/fuzz/fuzz_${target}" -max_total_time="${seconds}" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="fuzz-findings/${target}-" -print_final_stats=0 "$work" "fuzz/corpus/${target}" \
       > "build-fuzz/fuzz_${target}.log" 2>&1; then
    echo "fuzz_${target} found a fault:"; tail -40 "build-fuzz/fuzz_${target}.log"
    status=1
  else
    grep -E "^#[0-9]+.*DONE|Done [0-9]+ runs" "build-fuzz/fuzz_${target}.log" | tail -1
  fi
  rm -rf "$work"
done
exit $status
