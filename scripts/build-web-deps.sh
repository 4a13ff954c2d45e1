#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image, SDL2_ttf with FreeType,
# SDL2_mixer, pugixml, libpng and zlib) with emcc from Debian's own source packages, into a
# cache folder, once. emscripten's "ports" would download them from the internet instead,
# which this build never does: the game links these by path.
#
#   scripts/build-web-deps.sh [PREFIX]
#
# PREFIX defaults to $TD_WEB_DEPS, else ~/.cache/thirteen-doors/web-deps-<hash of this
# script>, so a changed script builds afresh. Prints PREFIX on its standard output, and its
# progress on the error output.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
script_hash="$(sha256sum "$0" | cut -c1-12)"
prefix="${1:-${TD_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/thirteen-doors/web-deps-$script_hash}}"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

"$here/install-deps.sh" web >&2
if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); else sudo_cmd=(sudo); fi

# emcc's optimizer runs on Debian's node modules; another Node.js on PATH does not see them.
export NODE_PATH="/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}"

# `apt-get source` needs deb-src lines for the machine's release; add them beside its deb
# lines when there are none.
have_deb_src() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/
}
if ! have_deb_src; then
  src_list=/etc/apt/sources.list.d/thirteen-doors-deb-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${sudo_cmd[@]}" tee "$src_list" >/dev/null
  else
    grep -hE '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      sed 's/^deb /deb-src /' | "${sudo_cmd[@]}" tee "${src_list%.sources}.list" >/dev/null
  fi
  "${sudo_cmd[@]}" apt-get update -q >&2
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/td-web-deps.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$prefix"
jobs="${JOBS:-$(nproc)}"

# fetch PACKAGE: unpacks Debian's source of PACKAGE under $work and prints its folder.
fetch() {
  (cd "$work" && apt-get source -q -o APT::Sandbox::User=root --download-only "$1" >/dev/null &&
    dpkg-source -x --no-check "$(ls -t "$1"_*.dsc | head -1)" "src-$1" >/dev/null)
  echo "$work/src-$1"
}

# cmake_lib PACKAGE CMAKE_ARGS...: configures, builds and installs one library into $prefix.
cmake_lib() {
  local package="$1"
  shift
  local src
  src="$(fetch "$package")"
  echo "== $package" >&2
  emcmake cmake -S "$src" -B "$work/build-$package" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$work/$package.log" 2>&1 ||
    { tail -40 "$work/$package.log" >&2; exit 1; }
  cmake --build "$work/build-$package" -j "$jobs" >>"$work/$package.log" 2>&1 ||
    { tail -40 "$work/$package.log" >&2; exit 1; }
  cmake --install "$work/build-$package" >>"$work/$package.log" 2>&1 ||
    { tail -40 "$work/$package.log" >&2; exit 1; }
}

# zlib's CMake file wants the Windows resources Debian's source leaves out; its configure
# script serves.
zlib_src="$(fetch zlib)"
echo "== zlib" >&2
(cd "$zlib_src" && emconfigure ./configure --static --prefix="$prefix" &&
  emmake make -j "$jobs" libz.a && emmake make install) >"$work/zlib.log" 2>&1 ||
  { tail -40 "$work/zlib.log" >&2; exit 1; }
cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
# FreeType on the zlib above: its own copy would clash with it in a program that writes PNGs.
cmake_lib freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BROTLI=ON \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake_lib pugixml -DPUGIXML_BUILD_TESTS=OFF
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
cmake_lib libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
cmake_lib libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
cmake_lib libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# nlohmann/json is header-only: the host's copy serves as it is.
mkdir -p "$prefix/include"
cp -r /usr/include/nlohmann "$prefix/include/"

touch "$prefix/.complete"
echo "$prefix"
