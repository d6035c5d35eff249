#!/usr/bin/env bash
# Installs what is missing, lints the shell scripts, builds Vrillonet with its
# tests and runs them all: logic, windows and end-to-end; then the same under
# AddressSanitizer and UndefinedBehaviorSanitizer, assertions on; then a
# bounded fuzzing run of the INI editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
jobs=$(nproc)

mapfile -t scripts < <(find scripts tests .ci -type f \( -name '*.sh' -o -path .ci/run \) | sort)
shellcheck -x "${scripts[@]}"

cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Release -DVRILLONET_TESTS=ON >/dev/null
cmake --build build-tests -j"$jobs"
ctest --test-dir build-tests --output-on-failure -j"$jobs"

# A sanitizer report stops the test that raised it, and so the run. Some
# tests run as an unprivileged user: their suppressions must be readable.
suppressions=$(mktemp /tmp/vrillonet-lsan.XXXXXX)
trap 'rm -f "$suppressions"' EXIT
cp tests/lsan.supp "$suppressions"
chmod 644 "$suppressions"
# Without -DNDEBUG: the sanitizer build checks the asserts too.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
  -DVRILLONET_TESTS=ON -DVRILLONET_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$suppressions" \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

bash scripts/fuzz.sh

# The Debian package, built, then checked as a player's machine would see it.
paquet=$(bash scripts/package.sh | tail -1)
bash tests/e2e/paquet.sh "$paquet"
