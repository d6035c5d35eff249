#!/usr/bin/env bash
# Installs what is missing from Debian's packages, then configures and builds.
# Usage: scripts/setup.sh play|package|test   (play needs less than test)
set -euo pipefail
cd "$(dirname "$0")/.."

build_and_run=(cmake g++ make qt6-base-dev qt6-qpa-plugins libgl-dev fonts-liberation2)
test_only=(libgtest-dev libbenchmark-dev libx11-dev xvfb xauth xdotool x11-utils wmctrl openbox
           imagemagick clang-14 libclang-rt-14-dev shellcheck
           dbus-daemon dbus-bin at-spi2-core python3-pyatspi
           qt6-gtk-platformtheme
           orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng alsa-utils libasound2-plugins)
# The Debian package: CPack works its Depends out with dpkg-shlibdeps and file;
# the test command checks the package with the validators and lintian, the
# binary's hardening (devscripts), renders the manual pages (man-db) and the
# icons' drawings (librsvg2-bin).
package_only=(dpkg-dev file)
test_only+=(desktop-file-utils appstream lintian devscripts man-db librsvg2-bin)

packages=("${build_and_run[@]}")
[ "${1:-play}" = test ] && packages+=("${test_only[@]}")
case "${1:-play}" in test | package) packages+=("${package_only[@]}") ;; esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if [ -z "$(find /var/lib/apt/lists -mindepth 1 -maxdepth 1 ! -name lock ! -name partial \
    ! -name auxfiles 2>/dev/null)" ]; then
    $sudo apt-get update -qq
  fi
  if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
fi
