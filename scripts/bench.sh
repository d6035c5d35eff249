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

# Start-up and peak memory of the game, of three floors (an empty Qt window,
# one with a label and a button, and one with the game's controls and no game)
# and of a peer, Debian's GTK fifteen puzzle, in one X server, taking turns so
# that a busy moment hits them all alike.
if ! dpkg-query -W -f='${Status}' sgt-puzzles 2>/dev/null | grep -q "install ok installed"; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y -qq --no-install-recommends sgt-puzzles >/dev/null ||
    { $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends sgt-puzzles >/dev/null; }
fi
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$resultats/affichage" 2>/dev/null &
xvfb=$!
until [ -s "$resultats/affichage" ]; do sleep 0.05; done
DISPLAY=":$(cat "$resultats/affichage")"
export DISPLAY
cp build-bench/vrillonet "$resultats/vrillonet"   # its settings file lands there
tours=9
for _ in $(seq "$tours"); do
  build-bench/bench/demarrage Vrillonet "$resultats/vrillonet" >>"$resultats/jeu.txt" 2>/dev/null
  build-bench/bench/demarrage Plancher build-bench/bench/plancher >>"$resultats/plancher.txt" 2>/dev/null
  build-bench/bench/demarrage "Plancher texte" build-bench/bench/plancher_texte \
    >>"$resultats/texte.txt" 2>/dev/null
  build-bench/bench/demarrage "Plancher controles" build-bench/bench/plancher_controles \
    >>"$resultats/controles.txt" 2>/dev/null
  build-bench/bench/demarrage Fifteen /usr/games/sgt-fifteen >>"$resultats/fifteen.txt" 2>/dev/null
done

mediane() { sort -n | awk '{v[NR]=$1} END{print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
ms() { cut -d' ' -f1 "$resultats/$1.txt" | mediane; }
etendue() { cut -d' ' -f1 "$resultats/$1.txt" | sort -n | sed -n '1p;$p' | paste -sd' '; }
kb() { cut -d' ' -f2 "$resultats/$1.txt" | mediane; }

echo "Vrillonet benchmarks, $(date -u +%Y-%m-%d), $(nproc) cores, Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6)"
echo
echo "| Measure | Figure |"
echo "|---|---|"
awk -F, 'FNR > 1 && $1 !~ /^"?name/ {
  gsub(/"/, "", $1); printf "| %s | %.3f %s |\n", $1, $4, $5 }' "$resultats/regles.csv" "$resultats/fenetre.csv"
echo
echo "| Program, median of $tours alternating runs | Start-up to its window (fastest, slowest) | Peak memory (VmHWM) |"
echo "|---|---|---|"
ligne() {
  awk -v n="$1" -v t="$(ms "$2")" -v e="$(etendue "$2")" -v m="$(kb "$2")" 'BEGIN {
    split(e, x, " "); printf "| %s | %.0f ms (%.0f, %.0f) | %.1f MB |\n", n, t, x[1], x[2], m / 1024 }'
}
ligne Vrillonet jeu
ligne "Qt 6 window, empty" plancher
ligne "Qt 6 window, one label and one button" texte
ligne "Qt 6 window, the game's controls without the game" controles
ligne "sgt-fifteen (GTK 3)" fifteen
echo
rapport() {
  awk -v n="$1" -v a="$(ms jeu)" -v b="$(ms "$2")" -v c="$(kb jeu)" -v d="$(kb "$2")" 'BEGIN {
    printf "Vrillonet / %s: start-up %.3f, peak memory %.3f\n", n, a / b, c / d }'
}
rapport "the text window" texte
rapport "its controls without the game" controles
rapport "sgt-fifteen" fifteen
