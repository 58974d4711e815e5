#!/usr/bin/env bash
# Builds the C libraries of the browser build with Emscripten from Debian's source packages, once,
# into a cache folder keyed by their versions and by this script:
#
#   ${XDG_CACHE_HOME:-$HOME/.cache}/unspool-web/<key>/prefix     include/, lib/, lib/cmake/
#
# Prints the prefix on standard output. A second run with the same key prints it at once; a clean
# of build-web/ or a fresh clone reuses it. Emscripten's own ports are not used: they download
# sources at build time, which this machine cannot do.
#
#   scripts/web-libs.sh            build (when missing) and print the prefix
#   scripts/web-libs.sh --key      print the cache key only
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$UNSPOOL_ROOT/scripts/web-env.sh"

# Source package versions, exactly as in the Debian 12 archive. A version the archive no longer
# serves fails the download with apt's own message.
WEB_SOURCES=(
  "libsdl2=2.26.5+dfsg-1"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-image=2.6.3+dfsg-1"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "sqlite3=3.40.1-2+deb12u2"
  "openssl=3.0.17-1~deb12u2"
)

# Raise when a recipe below changes in a way that changes the built libraries.
WEB_RECIPE=1

# (sed, not head: head leaves before emcc has written all its lines, and under pipefail the
# broken pipe would fail the key, and with it the build, without a word.)
cache_key() {
  { printf '%s\n' "${WEB_SOURCES[@]}" "recipe $WEB_RECIPE"; emcc --version 2>/dev/null | sed -n 1p; } \
    | sha256sum | cut -c1-16
}

key="$(cache_key)"
if [ "${1:-}" = --key ]; then
  echo "$key"
  exit 0
fi

root="${XDG_CACHE_HOME:-$HOME/.cache}/unspool-web/$key"
prefix="$root/prefix"
if [ -f "$root/done" ]; then
  echo "$prefix"
  exit 0
fi

# Debian's apt sources carry binary entries only; `apt-get source` needs the matching deb-src ones.
ensure_source_entries() {
  if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1 && [ -n "$(apt-get source --print-uris -qq libsdl2 2>/dev/null)" ]; then
    return 0
  fi
  local deb822=/etc/apt/sources.list.d/debian.sources
  if [ -f "$deb822" ]; then
    say "adding deb-src entries beside $deb822"
    sed 's/^Types: deb$/Types: deb-src/' "$deb822" | as_root tee /etc/apt/sources.list.d/unspool-debian-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    say "adding deb-src lines to /etc/apt/sources.list.d/unspool-debian-src.list"
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | as_root tee /etc/apt/sources.list.d/unspool-debian-src.list >/dev/null
  fi
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q >&2
}

fetch_sources() {
  mkdir -p "$root/src"
  ensure_source_entries
  local entry
  for entry in "${WEB_SOURCES[@]}"; do
    local name="${entry%%=*}"
    if ! compgen -G "$root/src/$name-*/" >/dev/null && ! compgen -G "$root/src/${name#lib}-*/" >/dev/null; then
      say "fetching the source of $entry"
      (cd "$root/src" && apt-get source -qq "$entry" >&2)
    fi
  done
}

# The unpacked source folder of a package (its upstream name without the Debian suffix).
src_of() { find "$root/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | sort | sed -n 1p; }

log_to() { mkdir -p "$root/logs"; echo "$root/logs/$1.log"; }

# cmake_lib NAME SOURCE-DIR [cmake args...]: configure, build and install one CMake project.
cmake_lib() {
  local name="$1" src="$2"
  shift 2
  local log
  log="$(log_to "$name")"
  say "building $name for the web (log: $log)"
  {
    emcmake cmake -S "$src" -B "$root/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DBUILD_SHARED_LIBS=OFF "$@" &&
      cmake --build "$root/build/$name" -j "$UNSPOOL_JOBS" &&
      cmake --install "$root/build/$name"
  } >"$log" 2>&1 || { tail -30 "$log" >&2; die "$name did not build for the web"; }
}

build_sdl2() {
  cmake_lib SDL2 "$(src_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
}

build_freetype() {
  cmake_lib freetype "$(src_of freetype)" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE \
    -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
}

build_sdl2_libs() {
  cmake_lib SDL2_ttf "$(src_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  cmake_lib SDL2_image "$(src_of libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF
  cmake_lib SDL2_mixer "$(src_of libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF
}

# SQLite: the source package has no amalgamation; its own makefile makes sqlite3.c on the host.
build_sqlite() {
  local src log
  src="$(src_of sqlite3)"
  log="$(log_to sqlite)"
  say "building sqlite for the web (log: $log)"
  {
    mkdir -p "$root/build/sqlite" "$prefix/lib" "$prefix/include" &&
      cd "$root/build/sqlite" &&
      { [ -f sqlite3.c ] || { "$src/configure" --disable-tcl && make sqlite3.c; }; } &&
      emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 &&
      emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o &&
      cp sqlite3.h sqlite3ext.h "$prefix/include/"
  } >"$log" 2>&1 || { tail -30 "$log" >&2; die "sqlite did not build for the web"; }
}

# OpenSSL's libcrypto without threads, assembly or OS services. The game calls only its low-level
# AES and SHA-1 functions on the web (Engine/crypto), which keeps the linked code small.
build_openssl() {
  local src log
  src="$(src_of openssl)"
  log="$(log_to openssl)"
  say "building openssl libcrypto for the web (log: $log)"
  {
    rm -rf "$root/build/openssl" && cp -a "$src" "$root/build/openssl" && cd "$root/build/openssl" &&
      CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads no-shared no-dso \
        no-engine no-async no-sock no-tests --prefix="$prefix" &&
      make -j "$UNSPOOL_JOBS" build_generated &&
      make -j "$UNSPOOL_JOBS" libcrypto.a &&
      mkdir -p "$prefix/lib" "$prefix/include" &&
      cp libcrypto.a "$prefix/lib/" && cp -r include/openssl "$prefix/include/"
  } >"$log" 2>&1 || { tail -30 "$log" >&2; die "openssl did not build for the web"; }
}

fetch_sources
mkdir -p "$prefix" "$root/build"
# SDL2's configure step runs a few hundred checks, each a full Emscripten link (minutes): the
# libraries that do not need it build beside it.
pids=()
build_freetype & pids+=($!)
build_sqlite & pids+=($!)

build_openssl & pids+=($!)
build_sdl2
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
[ "$status" = 0 ] || die "a web library did not build (see the logs under $root/logs)"
build_sdl2_libs
touch "$root/done"
say "web libraries ready in $prefix"
echo "$prefix"
