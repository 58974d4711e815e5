#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz/ in build-fuzz/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them. See docs/fuzzing.md.
#
#   scripts/fuzz.sh build                      configure and build the targets only
#   scripts/fuzz.sh time SECONDS [NAME...]     run each target (or the named ones) for SECONDS
#   scripts/fuzz.sh runs COUNT [NAME...]       run each target for COUNT executions
#                                              (targets run side by side, one process each)
#   scripts/fuzz.sh ci                         what CI runs: build, then 20 s per target; without
#                                              clang it says so and succeeds
#
# Each run starts from the seed corpus tests/fuzz/corpus/NAME (never written to) and keeps what it
# finds in build-fuzz/corpus/NAME. An input that crashes is saved under build-fuzz/artifacts/NAME/;
# the script then fails and names the files. Copy such a file into the seed corpus together with
# the fix, so that the replay test fuzz.NAME keeps it checked.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$UNSPOOL_ROOT"

build_dir="$UNSPOOL_ROOT/build-fuzz"
all_targets() {
  local f
  for f in tests/fuzz/*Fuzz.cpp; do
    f="${f##*/}"
    echo "${f%Fuzz.cpp}"
  done
}

have_clang() { command -v clang >/dev/null 2>&1 && command -v clang++ >/dev/null 2>&1; }

build() {  # build NAME...
  have_clang || die "the fuzz build needs clang and clang++ (Debian: clang, libclang-rt-14-dev)"
  local generator=()
  [ -f "$build_dir/CMakeCache.txt" ] || generator=(-G Ninja)
  say "configuring $build_dir (clang, libFuzzer, ASan + UBSan)"
  CC=clang CXX=clang++ cmake -S "$UNSPOOL_ROOT" -B "$build_dir" "${generator[@]}" \
    -DUNSPOOL_FUZZ=ON -DUNSPOOL_SANITIZE=ON -DUNSPOOL_BUILD_BENCH=OFF >/dev/null
  local targets=() name
  for name in "$@"; do targets+=("fuzz_$name"); done
  say "building ${targets[*]}"
  cmake --build "$build_dir" -j "$UNSPOOL_JOBS" --target "${targets[@]}"
}

# run_one NAME LIBFUZZER-LIMIT: runs one target; prints its summary line; false when it crashed.
run_one() {
  local name="$1" limit="$2"
  local work="$build_dir/corpus/$name" artifacts="$build_dir/artifacts/$name" log="$build_dir/logs/$name.log"
  mkdir -p "$work" "$artifacts/" "$(dirname "$log")"
  local stamp="$artifacts/.started"
  touch "$stamp"
  local status=0 started=$SECONDS
  (cd "$build_dir" && ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" \
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
    "./fuzz_$name" "$limit" -timeout=10 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$work" "$UNSPOOL_ROOT/tests/fuzz/corpus/$name") >"$log" 2>&1 || status=$?
  local runs seconds=$((SECONDS - started))
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  [ "$seconds" -gt 0 ] || seconds=1
  printf '%-14s %10s runs  %4s s  %8s execs/s  corpus %s files\n' "$name" "${runs:-?}" "$seconds" \
    "$(( ${runs:-0} / seconds ))" "$(find "$work" -type f | wc -l)"
  if [ "$status" -ne 0 ]; then
    printf '%s crashed (exit %s); see %s\n' "$name" "$status" "$log" >&2
    find "$artifacts" -type f -newer "$stamp" ! -name .started | sed 's/^/  input: /' >&2
    grep -m 3 -E 'ERROR|fuzz property broken|runtime error' "$log" | sed 's/^/  /' >&2 || true
    return 1
  fi
}

run_all() {  # run_all LIBFUZZER-LIMIT NAME...: the targets side by side, one process each
  local limit="$1" name failed=() pids=()
  shift
  build "$@"
  mkdir -p "$build_dir/logs"
  for name in "$@"; do
    run_one "$name" "$limit" >"$build_dir/logs/$name.summary" 2>&1 &
    pids+=($!)
  done
  local i=0
  for name in "$@"; do
    wait "${pids[$i]}" || failed+=("$name")
    cat "$build_dir/logs/$name.summary"
    i=$((i + 1))
  done
  [ ${#failed[@]} -eq 0 ] || die "crashing inputs found by: ${failed[*]}"
}

mode="${1:-}"
shift || true
case "$mode" in
  build)
    [ $# -gt 0 ] || set -- $(all_targets)
    build "$@"
    ;;
  time | runs)
    [ $# -gt 0 ] || die "usage: scripts/fuzz.sh $mode ${mode^^} [NAME...]"
    amount="$1"
    shift
    [ $# -gt 0 ] || set -- $(all_targets)
    if [ "$mode" = time ]; then run_all "-max_total_time=$amount" "$@"; else run_all "-runs=$amount" "$@"; fi
    ;;
  ci)
    if ! have_clang; then
      say "clang is not installed: skipping the fuzz runs"
      exit 0
    fi
    run_all "-max_total_time=20" $(all_targets)
    ;;
  *)
    sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
    ;;
esac
