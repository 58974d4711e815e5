#!/usr/bin/env bash
# The long monkey run: several seeds one after the other, each a full `unspool --monkey` run of
# its own (docs/monkey.md). Prints each seed's result line; exits 1 when any seed failed, with its
# event log and screenshot under OUT/seed-S/.
#
#   scripts/monkey.sh [--program PATH] [--events N] [--seeds A-B] [--out DIR] [-- monkey options]
#
#   --program PATH   the game program (default: build/unspool)
#   --events N       events per seed (default 1000000)
#   --seeds A-B      the seeds (default 1-4)
#   --out DIR        where failures go (default: monkey-out)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$root/build/unspool" events=1000000 seeds="1-4" out="monkey-out"
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --program) program="$2"; shift 2 ;;
    --events) events="$2"; shift 2 ;;
    --seeds) seeds="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "monkey.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
first="${seeds%-*}" last="${seeds#*-}"
failed=0
start=$(date +%s)
for ((seed = first; seed <= last; seed++)); do
  mkdir -p "$out/seed-$seed"
  if "$program" --monkey --events "$events" --seed "$seed" --out "$out/seed-$seed" "${extra[@]}" >"$out/seed-$seed/result.txt"; then
    echo "seed $seed: $(head -1 "$out/seed-$seed/result.txt")"
  else
    failed=1
    echo "seed $seed: $(head -2 "$out/seed-$seed/result.txt" | cut -c1-300 | tr '\n' ' ')"
  fi
done
echo "monkey.sh: seeds $seeds, $events events each, $(($(date +%s) - start)) s"
exit "$failed"
