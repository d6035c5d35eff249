#!/usr/bin/env bash
# Builds and runs every benchmark, then prints one table of the figures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVRILLONET_TESTS=OFF -DVRILLONET_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)" >/dev/null

resultats=$(mktemp -d)
trap 'rm -rf "$resultats"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT

build-bench/bench/bench_regles --benchmark_format=csv 2>/dev/null >"$resultats/regles.csv"
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_fenetre --benchmark_format=csv 2>/dev/null \
  >"$resultats/fenetre.csv"

# Start-up and peak memory of the game and of the floor, in one X server.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$resultats/affichage" 2>/dev/null &
xvfb=$!
until [ -s "$resultats/affichage" ]; do sleep 0.05; done
DISPLAY=":$(cat "$resultats/affichage")"
export DISPLAY
cp build-bench/vrillonet "$resultats/vrillonet"   # its settings file lands there
for _ in 1 2 3 4 5 6 7; do
  build-bench/bench/demarrage Vrillonet "$resultats/vrillonet" >>"$resultats/jeu.txt"
  build-bench/bench/demarrage Plancher build-bench/bench/plancher >>"$resultats/plancher.txt"
done

mediane() { sort -n | awk '{v[NR]=$1} END{print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
jeu_ms=$(cut -d' ' -f1 "$resultats/jeu.txt" | mediane)
jeu_kb=$(cut -d' ' -f2 "$resultats/jeu.txt" | mediane)
plancher_ms=$(cut -d' ' -f1 "$resultats/plancher.txt" | mediane)
plancher_kb=$(cut -d' ' -f2 "$resultats/plancher.txt" | mediane)

echo "Vrillonet benchmarks, $(date -u +%Y-%m-%d), $(nproc) cores, Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6)"
echo
echo "| Measure | Figure |"
echo "|---|---|"
awk -F, 'FNR > 1 && $1 !~ /^"?name/ {
  gsub(/"/, "", $1); printf "| %s | %.3f %s |\n", $1, $4, $5 }' "$resultats/regles.csv" "$resultats/fenetre.csv"
awk -v a="$jeu_ms" -v b="$plancher_ms" -v c="$jeu_kb" -v d="$plancher_kb" 'BEGIN {
  printf "| Start-up to the first window, median of 7 | %.0f ms (floor %.0f ms, ratio %.2f) |\n", a, b, a / b
  printf "| Peak resident memory (VmHWM), median of 7 | %.1f MB (floor %.1f MB, ratio %.2f) |\n", c / 1024, d / 1024, c / d }'
