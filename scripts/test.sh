#!/usr/bin/env bash
# Installs what is missing, builds Vrillonet with its tests and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Release -DVRILLONET_TESTS=ON >/dev/null
cmake --build build-tests -j"$(nproc)"
ctest --test-dir build-tests --output-on-failure -j"$(nproc)"
