#!/usr/bin/env bash
# Plays the same headless runs with two builds of the game and fails unless every run ends with
# the same report, its `trace` (a hash of the train's pose every second) included: an optimised
# build and a sanitized debug build must drive the same train to the bit.
#
#   scripts/same-run.sh [BUILD_A BUILD_B]     (default: build/release build/asan)
#
# Each run starts from a store of its own that has only the career started. A new kind of run
# is one more line in RUNS: the game's arguments, without --data-dir and --report.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
first=${1:-$ROOT/build/release}
second=${2:-$ROOT/build/asan}

RUNS=(
  "--headless --scene Level3 --autopilot --seed 7 --seconds 150"
)

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_GLES_VERSION_OVERRIDE=3.0
# A sanitized build reports leaks at exit; the GL driver's own are not the game's.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ROOT/.ci/lsan.supp:print_suppressions=0}"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tracklight-same-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# report BUILD NAME ARGS: the run's last line (its report); the whole output stays in the scratch
# folder for a look when the run fails.
report() {
  local binary=$1/app/tracklight store="$scratch/$2" words
  mkdir -p "$store"
  read -r -a words <<<"$3"
  "$binary" prefs --data-dir "$store" set-text IsgameStarted true >/dev/null
  XDG_STATE_HOME="$store" "$binary" --data-dir "$store" "${words[@]}" --report >"$store.out" 2>&1 || {
    echo "same-run: $binary $3 failed:" >&2
    tail -20 "$store.out" >&2
    return 1
  }
  tail -1 "$store.out"
}

failed=0
for i in "${!RUNS[@]}"; do
  a=$(report "$first" "a$i" "${RUNS[$i]}")
  b=$(report "$second" "b$i" "${RUNS[$i]}")
  if [ "$a" = "$b" ]; then
    echo "same-run: the same in both builds: ${RUNS[$i]}" >&2
  else
    echo "same-run: the builds differ: ${RUNS[$i]}" >&2
    echo "  $first: $a" >&2
    echo "  $second: $b" >&2
    failed=1
  fi
done
exit $failed
