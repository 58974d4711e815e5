#!/usr/bin/env bash
# Installs what the build needs (first run only), builds build/ (normal), build-web/ (the
# browser version, docs/web.md) and build-asan/ (AddressSanitizer + UndefinedBehaviorSanitizer),
# and runs every test through ctest: the browser tests (web.*, headless Chromium) with the normal
# ones, and the include-direction check (scripts/check-layers.py, ctest's layers.check).
# Exits non-zero when a build or any test fails.
#
#   ./test.sh                 everything
#   ./test.sh --no-asan       the normal and web builds only
#   UNSPOOL_NO_WEB=1 ./test.sh   without the web build and its browser tests
#   ./test.sh -R core         extra arguments go to both ctest runs
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$UNSPOOL_ROOT"

run_asan=1
if [ "${1:-}" = --no-asan ]; then
  run_asan=0
  shift
fi
ctest_args=("$@")

ensure_packages

# Tests that open a real window look for DISPLAY: give them a virtual one when there is none.
xvfb_pid=""
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
start_xvfb() {
  local fdfile="$UNSPOOL_ROOT/build/xvfb-display" log="$UNSPOOL_ROOT/build/xvfb.log"
  mkdir -p "$UNSPOOL_ROOT/build"
  : >"$fdfile"
  # -displayfd picks a free display number and writes it once the server accepts connections.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >"$log" 2>&1 &
  xvfb_pid=$!
  trap stop_xvfb EXIT
  local tries
  for ((tries = 0; tries < 100; tries++)); do
    if [ -s "$fdfile" ]; then
      DISPLAY=":$(tr -d '[:space:]' <"$fdfile")"
      export DISPLAY
      say "started Xvfb on $DISPLAY"
      return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$log" >&2
  die "Xvfb did not start"
}
have_display || start_xvfb

failed=()

run_suite() {  # run_suite NAME DIR [cmake args...]
  local name="$1" dir="$2"
  shift 2
  if ! keep_going=1 configure_build "$dir" "$@"; then
    failed+=("$name build")
    # Still run ctest: targets that did not build show up as failing *_NOT_BUILT tests.
  fi
  [ -f "$UNSPOOL_ROOT/$dir/CTestTestfile.cmake" ] || { failed+=("$name configure"); return 0; }
  say "running the $name tests (ctest -j $UNSPOOL_JOBS)"
  ctest --test-dir "$UNSPOOL_ROOT/$dir" --output-on-failure -j "$UNSPOOL_JOBS" --timeout 300 \
    "${ctest_args[@]}" || failed+=("$name tests")
}

# The browser version, built before the normal suite so that its browser tests run in it. Skipped
# (and said so) only where its packages cannot be installed.
web_args=(-DUNSPOOL_WEB_SITE=)
if [ "${UNSPOOL_NO_WEB:-0}" != 1 ]; then
  source "$UNSPOOL_ROOT/scripts/web-env.sh"
  if ensure_web_packages; then
    web_started=$SECONDS
    if "$UNSPOOL_ROOT/scripts/web-build.sh"; then
      web_args=(-DUNSPOOL_WEB_SITE="$UNSPOOL_ROOT/build-web")
      say "the web build took $((SECONDS - web_started)) s"
    else
      say "the web build failed"
      failed+=("web build")
    fi
  else
    say "SKIPPING the web build and its browser tests: the packages of scripts/web-packages.txt could not be installed here"
  fi
fi

run_suite normal build "${web_args[@]}"

if [ "$run_asan" = 1 ]; then
  # Leak checking is on for every test; a test may set its own ASAN_OPTIONS through ctest.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1:strict_init_order=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  # Leaks that third-party libraries keep on purpose (listed with the reason in the file).
  export LSAN_OPTIONS="suppressions=$UNSPOOL_ROOT/scripts/lsan-suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  # A Debug build whose game code is compiled at -O1 and whose test sources stay at -O0 (see
  # CMakeLists.txt): the same findings, the suite three times as fast as at -O0, and a compile
  # only a little dearer, which matters on a two-core CI machine.
  run_suite sanitizer build-asan -DUNSPOOL_SANITIZE=ON -DUNSPOOL_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
fi

# Every fuzz target for 20 s under ASan + UBSan (docs/fuzzing.md); only with clang installed and
# only for the whole suite (no ctest arguments).
if [ "$run_asan" = 1 ] && [ ${#ctest_args[@]} -eq 0 ] && command -v clang++ >/dev/null 2>&1; then
  "$UNSPOOL_ROOT/scripts/fuzz.sh" ci || failed+=("fuzz")
fi

if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}" >&2
  exit 1
fi
say "all builds and tests passed"
