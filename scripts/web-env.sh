# Environment for Debian's Emscripten 3.1.6. Source it after scripts/common.sh.
# shellcheck shell=bash

# emcc's JavaScript tools need acorn and friends; with a node that is not Debian's own nodejs
# they are not on node's default path.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
# emcc runs the first python3 on PATH; Debian's has what it needs.
export EMSDK_PYTHON=/usr/bin/python3

# Debian packages for the browser build and its tests, from scripts/web-packages.txt.
web_required_packages() {
  sed -e 's/#.*//' -e 's/[[:space:]]//g' "$UNSPOOL_ROOT/scripts/web-packages.txt" | grep -v '^$'
}

ensure_web_packages() {
  local pkg status missing=()
  while read -r pkg; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)"
    [ "$status" = installed ] || missing+=("$pkg")
  done < <(web_required_packages)
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing packages for the web build: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q >&2 \
    || say "apt-get update reported errors; trying the install anyway"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
}
