#!/usr/bin/env bash
# Builds the fuzzers of the INI editor and of the stored place's reading and
# runs each for a bounded time on a copy of its seed corpus. Quiet when nothing is found; otherwise prints the report,
# leaves the input that failed in build-fuzz/ and exits non-zero.
# Needs what scripts/setup.sh test installs.
set -euo pipefail
cd "$(dirname "$0")/.."

journal=$(mktemp)
corpus=$(mktemp -d)
corpus_placement=$(mktemp -d)
trap 'rm -rf "$journal" "$corpus" "$corpus_placement"' EXIT

# The end of the journal holds the compiler's error or the fuzzer's report.
echoue() { tail -n 100 "$journal" >&2; echo "fuzz: $1" >&2; exit 1; }

CXX=clang++-14 cmake -S tests/fuzz -B build-fuzz >"$journal" 2>&1 || echoue "configuration failed"
cmake --build build-fuzz -j"$(nproc)" >"$journal" 2>&1 || echoue "build failed"

cp tests/fuzz/corpus/* "$corpus"
build-fuzz/fuzz_profil "$corpus" -max_total_time=30 -timeout=10 \
  -artifact_prefix=build-fuzz/ >"$journal" 2>&1 || echoue "a finding, see above"

cp tests/fuzz/corpus_placement/* "$corpus_placement"
build-fuzz/fuzz_placement "$corpus_placement" -max_total_time=30 -timeout=10 \
  -artifact_prefix=build-fuzz/ >"$journal" 2>&1 || echoue "a finding, see above"
