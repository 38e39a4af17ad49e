#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# with the "fuzz" preset and runs each one from its seed corpus, as many at a time as there are
# cores.
#
#   scripts/fuzz.sh [--runs N | --seconds S] [TARGET...]
#
# --runs N (default 20000) runs each target N inputs from a fixed seed, so a run that passed
# once passes again on the same build; --seconds S fuzzes each for S seconds from a random seed
# (for finding new faults; the seed is in the target's log). Inputs found are kept in
# build/fuzz/corpus/TARGET, never in the tree. Any sanitizer report or crash fails the script
# with the target's log; libFuzzer writes the input that did it as build/fuzz/crash-*: copy it
# to fuzz/regressions/TARGET/ once fixed.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ROOT/scripts/common.sh"
TRACKLIGHT_PACKAGES+=(clang libclang-rt-14-dev)
ensure_packages

limit=(-runs=20000 -seed=1)
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) limit=(-runs="$2" -seed=1); shift 2 ;;
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$ROOT"/fuzz/targets/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

build_preset fuzz
bin="$ROOT/build/fuzz/fuzz"

# fuzz_one TARGET: the regression inputs, then the target itself; its log in build/fuzz/TARGET.log.
fuzz_one() {
  local target=$1 corpus="$ROOT/build/fuzz/corpus/$1" log="$ROOT/build/fuzz/$1.log"
  mkdir -p "$corpus"
  local options=(-max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
  [ -f "$ROOT/fuzz/$target.dict" ] && options+=(-dict="$ROOT/fuzz/$target.dict")
  # Every input that once found a fault runs first, on its own.
  if [ -d "$ROOT/fuzz/regressions/$target" ]; then
    "$bin/fuzz_$target" "${options[@]}" "$ROOT"/fuzz/regressions/"$target"/* >"$log" 2>&1 ||
      { echo "fuzz $target: a regression input fails again" >&2; tail -60 "$log" >&2; return 1; }
  fi
  (cd "$ROOT/build/fuzz" && "$bin/fuzz_$target" "${options[@]}" "${limit[@]}" "$corpus" "$ROOT/fuzz/corpus/$target") \
    >"$log" 2>&1 || { echo "fuzz $target: FAILED (${limit[*]})" >&2; tail -60 "$log" >&2; return 1; }
  echo "fuzz $target: ${limit[*]}: $(grep -E "stat::number_of_executed_units" "$log" | awk '{print $2}') inputs, $(grep -oE "cov: [0-9]+" "$log" | tail -1)" >&2
}

# The targets run side by side, one per core; the first to fail fails the script once the
# others have ended.
jobs=$(nproc)
failed=0
running=0
for target in "${targets[@]}"; do
  if [ $running -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
while [ $running -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
[ $failed -eq 0 ] || { echo "fuzz: a target failed, see above" >&2; exit 1; }
echo "fuzz: ${#targets[@]} targets ran clean" >&2
