#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need; only what is missing.
# Packages named on the command line are installed with them (scripts/bench.sh adds its own).
set -euo pipefail
packages=(
  cmake g++ pkg-config make git python3
  libgles-dev libegl-dev libegl1-mesa-dev libgl1-mesa-dri
  libsdl2-dev libsdl2-mixer-dev libspng-dev libwebp-dev zlib1g-dev libisal-dev libdeflate-dev libpugixml-dev
  openjdk-17-jdk-headless libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev fonts-dejavu-core espeak-ng lame nlohmann-json3-dev
  xvfb xauth xdotool x11-utils imagemagick glslang-tools clang clang-format libclang-rt-14-dev mpg123
  # libraries from Debian's source packages (scripts/debian-source.sh): apt fetches, these unpack
  dpkg-dev patch bzip2 xz-utils
  # the browser build and its tests
  emscripten chromium firefox-esr webkit2gtk-driver pulseaudio gstreamer1.0-plugins-base
  gstreamer1.0-plugins-good
  # the site's compressed copies, and its pictures as palette WebP (web/encode_pictures.py)
  brotli zopfli pngquant webp
)
packages+=("$@")
# Node and npm: Debian's, unless the machine already has a node of its own (whose package then
# provides npm, and Debian's npm would only fight it).
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
