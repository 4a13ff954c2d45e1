#!/usr/bin/env bash
# Installs the Debian packages the game builds and tests with, skipping those already present.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpng-dev libcurl4-openssl-dev libpugixml-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
)
# `install-deps.sh fuzz`, as `make fuzz` calls it, adds clang and its libFuzzer runtime;
# `install-deps.sh bench`, as `make bench` does, a virtual X server and the tools that start,
# click and capture the game's window there (ImageMagick for the playthrough's pictures).
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-dev)
elif [ "${1:-}" = web ]; then
  # `install-deps.sh web`, as scripts/build-web-deps.sh calls it: the browser build's compiler
  # and what unpacks Debian's source packages.
  packages=(cmake emscripten dpkg-dev nlohmann-json3-dev)
elif [ "${1:-}" = bench ]; then
  packages+=(xvfb xdotool x11-utils x11-apps imagemagick time)
elif [ "${1:-}" = browser ]; then
  # `install-deps.sh browser`, as `make web-test` and `make web-bench` call it: the browser
  # they drive, ImageMagick to compare its pictures, and Python for the test itself.
  packages+=(chromium imagemagick python3)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); else sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
