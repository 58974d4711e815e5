# Shared helpers for ./run.sh and ./test.sh. Source it from the repository root.
# shellcheck shell=bash

UNSPOOL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
UNSPOOL_JOBS="$(nproc 2>/dev/null || echo 2)"

say() { printf '==> %s\n' "$*" >&2; }
die() { printf 'error: %s\n' "$*" >&2; exit 1; }

# Package names from scripts/packages.txt, without comments and blank lines.
required_packages() {
  sed -e 's/#.*//' -e 's/[[:space:]]//g' "$UNSPOOL_ROOT/scripts/packages.txt" | grep -v '^$'
}

# Packages from the list that dpkg does not report as installed.
missing_packages() {
  local pkg status
  while read -r pkg; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)"
    [ "$status" = installed ] || echo "$pkg"
  done < <(required_packages)
}

# Runs a command as root: directly when we are root, else through sudo. Without a terminal
# sudo runs with -n so that it fails at once instead of waiting for a password nobody types.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    if [ -t 0 ]; then
      sudo "$@"
    else
      sudo -n true 2>/dev/null \
        || die "installing packages needs root: sudo wants a password and there is no terminal to type it in; run once from a terminal, or as root"
      sudo -n "$@"
    fi
  else
    die "installing packages needs root: run this script as root, or install sudo"
  fi
}

# Installs whatever is missing from scripts/packages.txt; does nothing when all are there.
ensure_packages() {
  command -v dpkg-query >/dev/null 2>&1 || die "this script expects a Debian system (dpkg-query not found)"
  local missing
  missing="$(missing_packages | tr '\n' ' ')"
  if [ -z "${missing// /}" ]; then
    return 0
  fi
  say "installing packages: $missing"
  # A failing third-party source should not stop the install from Debian's own archive.
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q \
    || say "apt-get update reported errors; trying the install anyway"
  # shellcheck disable=SC2086
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
  missing="$(missing_packages | tr '\n' ' ')"
  [ -z "${missing// /}" ] || die "still not installed after apt-get: $missing"
}

# configure_build DIR [extra cmake arguments...]: configures (Ninja on a fresh folder) and
# builds everything in DIR under the repository root. Returns non-zero when the build fails;
# with keep_going=1 it builds every target it can before returning.
configure_build() {
  local dir="$UNSPOOL_ROOT/$1"
  shift
  local generator=()
  [ -f "$dir/CMakeCache.txt" ] || generator=(-G Ninja)
  say "configuring $dir"
  cmake -S "$UNSPOOL_ROOT" -B "$dir" "${generator[@]}" "$@" || return 1
  say "building $dir with $UNSPOOL_JOBS jobs"
  local extra=()
  [ "${keep_going:-0}" = 1 ] && extra=(-- -k 0)
  cmake --build "$dir" -j "$UNSPOOL_JOBS" "${extra[@]}"
}

# True when a graphical display is reachable by SDL (X11 or Wayland).
have_display() {
  [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]
}
