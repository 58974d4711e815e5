#!/usr/bin/env bash
# Builds the browser version into build-web/ (a static site):
#   index.html, index.js, index.wasm      the page and the program
#   assets.js, assets.data                the packed assets and the cut-down fonts
#   host.js                               the page's default host object
#   manifest.webmanifest, sw.js, icon-*.png   installable, works offline
# The C libraries come from the cache that scripts/web-libs.sh fills. See docs/web.md.
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$UNSPOOL_ROOT/scripts/web-env.sh"
cd "$UNSPOOL_ROOT"

ensure_web_packages
prefix="$("$UNSPOOL_ROOT/scripts/web-libs.sh")"
out="$UNSPOOL_ROOT/build-web"
work="$out/work"
mkdir -p "$work"

say "configuring $work/cmake (Emscripten)"
generator=()
[ -f "$work/cmake/CMakeCache.txt" ] || generator=(-G Ninja)
emcmake cmake -S "$UNSPOOL_ROOT" -B "$work/cmake" "${generator[@]}" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DUNSPOOL_WEB_PREFIX="$prefix" >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; die "the web build did not configure"; }
say "building the web program with $UNSPOOL_JOBS jobs"
cmake --build "$work/cmake" -j "$UNSPOOL_JOBS"

# The fonts: each language face cut down to what the game shows in it.
fonts="$work/stage/fonts"
mkdir -p "$fonts"
font_inputs=(tools/languages/*.txt assets/Interface scripts/web-fonts.py)
if [ ! -f "$fonts/NotoSansCJK-Regular.ttc" ] || [ -n "$(find "${font_inputs[@]}" -newer "$fonts/NotoSansCJK-Regular.ttc" | head -1)" ]; then
  say "cutting the CJK fonts down"
  /usr/bin/python3 scripts/web-fonts.py "$fonts/NotoSansCJK-Regular.ttc" --chars-json "$work/font-chars.json"
fi

# The assets and fonts packed into one file the program mounts at /assets and /fonts.
say "packing the assets"
python3 /usr/share/emscripten/tools/file_packager.py "$work/assets.data" \
  --preload "$UNSPOOL_ROOT/assets@/assets" "$fonts@/fonts" --js-output="$work/assets.js" --no-heap-copy >/dev/null

# The icon, drawn by the desktop tool that makes the desktop program's icon.
icon_tool="$UNSPOOL_ROOT/build/unspool-icon"
if [ ! -x "$icon_tool" ]; then
  ensure_packages
  say "building the desktop icon tool (build/unspool-icon)"
  generator=()
  [ -f "$UNSPOOL_ROOT/build/CMakeCache.txt" ] || generator=(-G Ninja)
  cmake -S "$UNSPOOL_ROOT" -B "$UNSPOOL_ROOT/build" "${generator[@]}" >/dev/null
  cmake --build "$UNSPOOL_ROOT/build" -j "$UNSPOOL_JOBS" --target unspool-icon >/dev/null
fi
for size in 192 512; do
  [ -f "$work/icon-$size.png" ] || "$icon_tool" "$work/icon-$size.png" "$size" >/dev/null
done

# The site: only what the page loads.
site_files=(index.js index.wasm)
for f in "${site_files[@]}"; do cp "$work/cmake/$f" "$out/$f"; done
cp "$work/assets.data" "$work/assets.js" "$work/icon-192.png" "$work/icon-512.png" "$out/"
cp web/index.html web/host.js web/manifest.webmanifest "$out/"
# The service worker names this build's files with a version made from their contents, so a new
# build replaces the old cache instead of mixing with it.
version="$(cat "$out"/index.js "$out"/index.wasm "$out"/assets.data "$out"/assets.js web/index.html web/host.js | sha256sum | cut -c1-12)"
sed "s/@BUILD_VERSION@/$version/" web/sw.js >"$out/sw.js"
say "the web build is in $out"
