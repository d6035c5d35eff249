#!/usr/bin/env bash
# Installs what is missing, builds Vrillonet (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVRILLONET_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec build/vrillonet
