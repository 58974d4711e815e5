#!/usr/bin/env bash
# Tries the README's commands on a bare Debian 12: makes a minimal chroot, installs only git in
# it (without recommends), clones this repository's committed HEAD into it and runs .ci/run
# there as CI would (CI=true, no display, no standard input). Needs root and debootstrap.
#
#   scripts/try-bare-debian.sh DIR [TEMPLATE]
#
# DIR must not exist yet. TEMPLATE, if given, is an untouched debootstrap tree copied instead
# of bootstrapping again. The chroot is left in DIR (unmounted) for a look afterwards; delete it
# with rm -rf --one-file-system, after checking that `grep " DIR/" /proc/mounts` prints nothing.
set -euo pipefail

dir="${1:?usage: $0 DIR [TEMPLATE]}"
template="${2:-}"
src="$(cd "$(dirname "$0")/.." && pwd)"

[ "$(id -u)" -eq 0 ] || { echo "needs root" >&2; exit 1; }
[ ! -e "$dir" ] || { echo "$dir already exists" >&2; exit 1; }
case "$(realpath -m "$dir")/" in "$src"/*) echo "put DIR outside the repository" >&2; exit 1 ;; esac

if [ -n "$template" ]; then
  cp -a "$template" "$dir"
else
  debootstrap --variant=minbase bookworm "$dir" http://deb.debian.org/debian
fi
dir="$(realpath "$dir")"

# The archive sections a normal Debian 12 install has.
cat >"$dir/etc/apt/sources.list" <<'SOURCES'
deb http://deb.debian.org/debian bookworm main
deb http://deb.debian.org/debian bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
SOURCES
cp /etc/resolv.conf "$dir/etc/resolv.conf"

mounts=()
# shellcheck disable=SC2317  # called through the trap
cleanup() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[$i]}" || umount -l "${mounts[$i]}" || true; done
}
# shellcheck disable=SC2317
finish() {
  cleanup
  if grep -q " $dir/" /proc/mounts; then
    echo "warning: still mounted under $dir:" >&2
    grep " $dir/" /proc/mounts >&2
  fi
}
trap finish EXIT
mount_in() {  # mount_in TARGET mount-arguments...
  local target="$1"
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounts+=("$target")
  mount --make-private "$target"  # nothing mounted or unmounted here reaches the host's tree
}
mount_in "$dir/dev" --bind /dev
mount_in "$dir/dev/pts" --bind /dev/pts
mount_in "$dir/dev/shm" --bind /dev/shm
mount_in "$dir/proc" -t proc proc
mount_in "$dir/sys" -t sysfs sysfs
mount_in "$dir/mnt/unspool-src" --bind "$src"
mount -o remount,bind,ro "$dir/mnt/unspool-src"

in_chroot() { chroot "$dir" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"; }

# git alone, without its recommended packages: the scripts must bring everything else.
echo "==> installing git in the chroot"
in_chroot DEBIAN_FRONTEND=noninteractive bash -c 'apt-get update -q && apt-get install -y -q --no-install-recommends git' </dev/null
echo "==> cloning the committed HEAD"
in_chroot git clone -q /mnt/unspool-src /root/unspool
in_chroot git -C /root/unspool log --oneline -1

echo "==> running .ci/run"
start=$(date +%s)
status=0
in_chroot CI=true bash -c 'cd /root/unspool && bash .ci/run' </dev/null || status=$?
echo "==> .ci/run exited with $status after $(( $(date +%s) - start )) s"
exit "$status"
