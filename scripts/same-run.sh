#!/usr/bin/env bash
# Plays the same headless runs with two builds of the game and fails unless every run ends with
# the same report, its `trace` (a hash of the train's pose every second) included: an optimised
# build and a sanitized debug build must drive the same train to the bit.
#
#   scripts/same-run.sh [BUILD_A BUILD_B]     (default: build/release build/asan)
#
# Each run is recorded by both builds (--record), and each recording is played back by the
# other build (--replay): the two recordings must be the same bytes, and a replay must reach
# its recording's report and record the very same run again. A replay checks the recorded
# poses as it goes and stops at the first frame that drives otherwise.
#
# Each run starts from a store of its own that has only the career started. A new kind of run
# is one more line in RUNS: the game's arguments, without --data-dir, --report and --record.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
first=${1:-$ROOT/build/release}
second=${2:-$ROOT/build/asan}

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_GLES_VERSION_OVERRIDE=3.0
# A sanitized build reports leaks at exit; the GL driver's own are not the game's.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ROOT/.ci/lsan.supp:print_suppressions=0}"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tracklight-same-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The second run drives every device the game reads (keys, a game controller, touches and the
# on-screen controls) by the script the replay test plays too.
RUNS=(
  "--headless --scene Level3 --autopilot --seed 7 --seconds 150"
  "--headless --scene Level9 --seed 3 --seconds 40 --actions $ROOT/tests/fixtures/every-device.actions"
)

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
# same WHAT A B: says whether the two texts agree, and remembers a difference.
same() {
  if [ "$2" = "$3" ]; then
    echo "same-run: the same in both builds: $1" >&2
  else
    echo "same-run: the builds differ: $1" >&2
    echo "  $first: $2" >&2
    echo "  $second: $3" >&2
    failed=1
  fi
}
# same_file WHAT A B: the same for two files, compared byte for byte.
same_file() {
  if cmp -s "$2" "$3"; then
    echo "same-run: the same in both builds: $1" >&2
  else
    echo "same-run: the builds differ: $1 ($2 and $3, kept)" >&2
    cp "$2" "$3" "${TMPDIR:-/tmp}/"
    failed=1
  fi
}

for i in "${!RUNS[@]}"; do
  run=${RUNS[$i]}
  a=$(report "$first" "a$i" "$run --record $scratch/a$i.tlrec")
  b=$(report "$second" "b$i" "$run --record $scratch/b$i.tlrec")
  same "$run" "$a" "$b"
  same_file "the recording of $run" "$scratch/a$i.tlrec" "$scratch/b$i.tlrec"
  # Each build replays the other's recording.
  replayed_by_second=$(report "$second" "ra$i" "--headless --replay $scratch/a$i.tlrec --record $scratch/ra$i.tlrec")
  same "$first's recording replayed by $second" "$a" "$replayed_by_second"
  same_file "$first's recording recorded again by $second" "$scratch/a$i.tlrec" "$scratch/ra$i.tlrec"
  replayed_by_first=$(report "$first" "rb$i" "--headless --replay $scratch/b$i.tlrec --record $scratch/rb$i.tlrec")
  same "$second's recording replayed by $first" "$replayed_by_first" "$b"
  same_file "$second's recording recorded again by $first" "$scratch/rb$i.tlrec" "$scratch/b$i.tlrec"
done
exit $failed
