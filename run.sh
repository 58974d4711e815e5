#!/usr/bin/env bash
# Installs what the game needs (first run only), builds it in build/ and starts it.
# Arguments go to the game: ./run.sh --level 5
#
#   ./run.sh --web [--port N]   builds the browser version into build-web/ and serves it at
#                               http://localhost:8080/ (docs/web.md)
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$UNSPOOL_ROOT"

if [ "${1:-}" = --web ]; then
  shift
  "$UNSPOOL_ROOT/scripts/web-build.sh"
  exec /usr/bin/python3 "$UNSPOOL_ROOT/scripts/web-serve.py" "$UNSPOOL_ROOT/build-web" "$@"
fi

ensure_packages
configure_build build || die "the build failed (see the compiler output above)"

# SDL needs somewhere to draw. A driver chosen on purpose (SDL_VIDEODRIVER=dummy or offscreen)
# counts as one.
if ! have_display && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  cat >&2 <<'MSG'
error: no display to open the game window on ($DISPLAY and $WAYLAND_DISPLAY are both unset).
  The game is built: build/unspool
  - on a desktop, run ./run.sh from a terminal inside the graphical session;
  - over ssh, connect with "ssh -X" so that DISPLAY is set;
  - on a headless machine, use a virtual display:  xvfb-run -a ./run.sh
MSG
  exit 2
fi

exec "$UNSPOOL_ROOT/build/unspool" "$@"
