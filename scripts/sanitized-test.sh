#!/usr/bin/env bash
# Builds the "asan" preset (AddressSanitizer, UndefinedBehaviorSanitizer, debug) and runs the
# test suite with it. Every report of either sanitizer, and of the leak checker where the
# machine lets it run, fails the script, including reports from the game binaries the
# end-to-end tests start: each process writes its report to a file of its own, and any file
# found afterwards is printed. Leaks inside the GL driver are not ours: they are suppressed by
# name in .ci/lsan.supp, and nothing else is.
#
#   scripts/sanitized-test.sh [CTEST ARGS...]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ROOT/scripts/common.sh"
ensure_packages
build_preset asan

reports=$(mktemp -d "${TMPDIR:-/tmp}/tracklight-sanitizers.XXXXXX")
trap 'rm -rf "$reports"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_GLES_VERSION_OVERRIDE=3.0
# The GL driver stays loaded to the end (see .ci/keep-libraries-loaded.c).
cc -shared -fPIC -O2 -o "$reports/keep-libraries-loaded.so" "$ROOT/.ci/keep-libraries-loaded.c"
export LD_PRELOAD="$reports/keep-libraries-loaded.so"
export ASAN_OPTIONS="detect_leaks=1:log_path=$reports/asan:verify_asan_link_order=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
export LSAN_OPTIONS="suppressions=$ROOT/.ci/lsan.supp:print_suppressions=0"

# The leak checker stops the process when it cannot run (under a tracer, or where the kernel
# refuses it); the suite then runs without it and says so.
probe=$(mktemp -d "${TMPDIR:-/tmp}/tracklight-probe.XXXXXX")
"$ROOT/build/asan/app/tracklight" prefs --data-dir "$probe" list >/dev/null 2>&1 || true
rm -rf "$probe"
if grep -qs "LeakSanitizer has encountered a fatal error" "$reports"/asan.*; then
  echo "sanitized-test: the leak checker cannot run on this machine; leaks are not checked" >&2
  rm -f "$reports"/asan.*
  export ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}"
fi

# The leak checker stops every thread of a process at its exit to look for leaks; now and then
# its tracer crashes doing so (a thread of the GL driver's coming or going), and the process
# then ends with "LeakSanitizer has encountered a fatal error": the checker did not run, it
# found nothing. Such reports are set aside and the tests that failed are run once more, one at
# a time (it comes with load); any other report, or the same failure again, fails the suite.
only_checker_failures() {
  local report
  for report in "$reports"/asan.* "$reports"/ubsan.*; do
    grep -qs "LeakSanitizer has encountered a fatal error" "$report" || return 1
    ! grep -qsE "ERROR: (AddressSanitizer|LeakSanitizer: detected)|runtime error" "$report" ||
      return 1
  done
}

status=0
(cd "$ROOT/build/asan" && ctest --output-on-failure -j"$(nproc)" "$@") || status=$?
shopt -s nullglob
found=("$reports"/asan.* "$reports"/ubsan.*)
if [ ${#found[@]} -gt 0 ] && only_checker_failures; then
  echo "sanitized-test: the leak checker could not stop the threads of ${#found[@]} process(es) at their exit; running the failed tests again" >&2
  rm -f "${found[@]}"
  if [ $status -ne 0 ]; then
    status=0
    (cd "$ROOT/build/asan" && ctest --output-on-failure --rerun-failed -j1) || status=$?
  fi
fi
found=("$reports"/asan.* "$reports"/ubsan.*)
if [ ${#found[@]} -gt 0 ]; then
  for report in "${found[@]}"; do
    echo "---- $(basename "$report")" >&2
    head -80 "$report" >&2
  done
  echo "sanitized-test: sanitizer reports, see above" >&2
  exit 1
fi
[ $status -eq 0 ] || { echo "sanitized-test: tests failed" >&2; exit $status; }
echo "sanitized-test: the suite ran clean under the sanitizers" >&2
