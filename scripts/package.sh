#!/usr/bin/env bash
# Builds Vrillonet's Debian package: installs what is missing, builds with
# Debian's compiler flags and the settings kept in the player's configuration
# folder, and runs CPack. Prints the package's path as its last line.
# Install it with: apt install ./build-package/vrillonet_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh package

# Debian's hardening: fortified functions, stack protector, format checks,
# a position-independent executable, read-only relocations and immediate
# binding. Given as cache values, so that a build folder configured before
# takes them too.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
drapeaux_cxx="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
drapeaux_liens=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DVRILLONET_TESTS=OFF \
  -DVRILLONET_REGLAGES_XDG=ON -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$drapeaux_cxx" -DCMAKE_EXE_LINKER_FLAGS="$drapeaux_liens" >/dev/null
cmake --build build-package -j"$(nproc)"
journal=$(cd build-package && cpack -G DEB)
echo "$journal"
deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' <<<"$journal")
[ -f "$deb" ] || { echo "CPack made no package" >&2; exit 1; }
echo "$deb"
