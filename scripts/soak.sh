#!/usr/bin/env bash
# The soak run: plays many levels with random input, restarting the program between groups of
# levels, and fails on any crash, sanitizer report, leak or broken expectation. See docs/soak.md.
#
#   scripts/soak.sh [--soak PATH] [--levels N] [--taps N] [--per-process N] [--seed S]
#                   [--data-dir DIR] [--rss-growth PERCENT] [--keep-logs DIR]
#
#   --soak PATH         the unspool-soak program (default: build-soak-asan/unspool-soak)
#   --levels N          levels in all (default 50)
#   --taps N            random taps in all, spread evenly over the levels (default 100000)
#   --per-process N     levels each process plays before it quits (default 5)
#   --seed S            the run's seed (default 1)
#   --data-dir DIR      the saved records, kept across the processes (default: a scratch folder,
#                       removed at the end)
#   --rss-growth P      fail when the resident memory at the last level is more than P percent
#                       above the first level's, in one process or from the first process to the
#                       last (default 25)
#   --keep-logs DIR     keep each process's output there (default: a scratch folder)
#
# Each process gets --expect-saved with the level the one before it stopped at, so a record lost
# across the restart fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

soak="$root/build-soak-asan/unspool-soak"
levels=50 taps=100000 per_process=5 seed=1 data_dir="" rss_growth=25 logs=""
while [ $# -gt 0 ]; do
  case "$1" in
    --soak) soak="$2"; shift 2 ;;
    --levels) levels="$2"; shift 2 ;;
    --taps) taps="$2"; shift 2 ;;
    --per-process) per_process="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --data-dir) data_dir="$2"; shift 2 ;;
    --rss-growth) rss_growth="$2"; shift 2 ;;
    --keep-logs) logs="$2"; shift 2 ;;
    -h|--help) sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 64 ;;
  esac
done
for n in "$levels" "$taps" "$per_process" "$seed" "$rss_growth"; do
  [[ "$n" =~ ^[0-9]+$ ]] || { echo "soak.sh: \"$n\" is not a whole number" >&2; exit 64; }
done
[ "$levels" -ge 1 ] && [ "$per_process" -ge 1 ] || { echo "soak.sh: --levels and --per-process must be at least 1" >&2; exit 64; }
[ -x "$soak" ] || { echo "soak.sh: $soak not found; build the target unspool-soak" >&2; exit 1; }

scratch="$(mktemp -d "${TMPDIR:-/tmp}/unspool-soak-XXXXXX")"
failed=0
cleanup() { [ "$failed" -ne 0 ] || rm -rf "$scratch"; }  # a failed run keeps its logs
trap cleanup EXIT
[ -n "$data_dir" ] || data_dir="$scratch/data"
[ -n "$logs" ] || logs="$scratch/logs"
mkdir -p "$logs"

# Leaks are checked at every process's exit; any sanitizer report ends that process non-zero.
# The quarantine (freed blocks AddressSanitizer holds back to catch late uses) is kept at 4 MB:
# at its default of 256 MB it fills for the whole run and grows the resident memory by itself,
# which would hide a real leak behind it or look like one.
# Set ASAN_OPTIONS with a quarantine size of your own to override.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1}"
case "$ASAN_OPTIONS" in *quarantine_size_mb=*) ;; *) ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=4" ;; esac
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

start_seconds=$(date +%s.%N)
level=1 process=0 total_taps=0
first_rss="" last_rss="" hwm_max=0 worst_growth=0 worst_process=0
while [ "$level" -le "$levels" ]; do
  count=$(( levels - level + 1 ))
  [ "$count" -le "$per_process" ] || count=$per_process
  process=$(( process + 1 ))
  # This process's share of the taps, so that the shares add up to --taps exactly.
  process_taps=$(( taps * (level + count - 1) / levels - taps * (level - 1) / levels ))
  out="$logs/process-$process.out" err="$logs/process-$process.err"
  args=(--data-dir "$data_dir" --from "$level" --levels "$count" --taps "$process_taps" --seed "$seed")
  [ "$process" -eq 1 ] || args+=(--expect-saved "$level")
  set +e
  "$soak" "${args[@]}" >"$out" 2>"$err"
  code=$?
  set -e
  if [ "$code" -ne 0 ]; then
    echo "soak.sh: process $process (levels $level-$(( level + count - 1 ))) exited with $code" >&2
    tail -n 40 "$err" >&2
    failed=1
    break
  fi
  if grep -qE 'ERROR: (Address|Leak|Thread|Memory)Sanitizer|runtime error:|SUMMARY: .*Sanitizer' "$err"; then
    echo "soak.sh: process $process: sanitizer report" >&2
    grep -m 20 -E 'Sanitizer|runtime error:' "$err" >&2
    failed=1
    break
  fi
  # level N: ... taps=T ... rss_kb=R hwm_kb=H
  read -r p_taps p_first p_last p_hwm p_levels < <(awk '
    /^level [0-9]+:/ {
      for (i = 1; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
      taps += v["taps"]; if (n == 0) first = v["rss_kb"]; last = v["rss_kb"]; if (v["hwm_kb"] > hwm) hwm = v["hwm_kb"]; ++n
    }
    END { print taps + 0, first + 0, last + 0, hwm + 0, n + 0 }' "$out")
  if [ "$p_levels" -ne "$count" ]; then
    echo "soak.sh: process $process reported $p_levels levels, expected $count" >&2
    failed=1
    break
  fi
  total_taps=$(( total_taps + p_taps ))
  [ -n "$first_rss" ] || first_rss=$p_first
  last_rss=$p_last
  [ "$p_hwm" -le "$hwm_max" ] || hwm_max=$p_hwm
  growth=$(( (p_last - p_first) * 100 / (p_first > 0 ? p_first : 1) ))
  if [ "$growth" -gt "$worst_growth" ]; then worst_growth=$growth; worst_process=$process; fi
  printf 'process %d: levels %d-%d taps=%d rss_first_kb=%d rss_last_kb=%d hwm_kb=%d\n' \
    "$process" "$level" "$(( level + count - 1 ))" "$p_taps" "$p_first" "$p_last" "$p_hwm"
  grep -h 'log_errors=' "$out" | grep -v 'log_errors=0' | sed "s/^/process $process: /" || true
  level=$(( level + count ))
done
wall=$(awk -v a="$start_seconds" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
[ "$failed" -eq 0 ] || { echo "soak: FAILED after $(( level - 1 )) levels, $process processes, ${wall}s (logs: $logs)" >&2; exit 1; }

overall=$(( (last_rss - first_rss) * 100 / (first_rss > 0 ? first_rss : 1) ))
echo "soak: levels=$levels processes=$process taps=$total_taps wall_s=$wall rss_first_level_kb=$first_rss rss_last_level_kb=$last_rss hwm_max_kb=$hwm_max growth_first_to_last=${overall}% worst_in_process=${worst_growth}% (process $worst_process)"
if [ "$total_taps" -ne "$taps" ]; then
  echo "soak: FAILED: $total_taps taps played, $taps asked for" >&2
  exit 1
fi
if [ "$overall" -gt "$rss_growth" ] || [ "$worst_growth" -gt "$rss_growth" ]; then
  echo "soak: FAILED: resident memory grew more than $rss_growth% (logs: $logs)" >&2
  exit 1
fi
echo "soak: passed"
