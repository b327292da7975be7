#!/usr/bin/env bash
# Installs the Debian packages that are missing for building (and, with
# "test", for testing) Brindlewick, then configures and builds it in build/.
set -euo pipefail
cd "$(dirname "$0")/.."

build_packages=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libjpeg-dev
                qt6-qpa-plugins fonts-dejavu-core fonts-liberation2 lld)
test_packages=(chromium xvfb xauth desktop-file-utils shared-mime-info imagemagick clang libclang-rt-14-dev xdotool
               dpkg-dev file lintian appstream man-db poppler-utils
               dbus at-spi2-core python3-pyatspi)

wanted=("${build_packages[@]}")
if [ "${1:-}" = "test" ]; then
  wanted+=("${test_packages[@]}")
fi

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The test build treats every warning in src/ as an error.
werror=OFF
if [ "${1:-}" = "test" ]; then
  werror=ON
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLEWICK_WERROR="$werror" >/dev/null
cmake --build build -j"$(nproc)"
