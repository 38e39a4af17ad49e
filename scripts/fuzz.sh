#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# with the "fuzz" preset and runs each one from its seed corpus.
#
#   scripts/fuzz.sh [--runs N | --seconds S] [TARGET...]
#
# --runs N (default 20000) runs each target N inputs from a fixed seed, so a run that passed
# once passes again on the same build; --seconds S fuzzes each for S seconds from a random seed
# (for finding new faults). Inputs found are kept in build/fuzz/corpus/TARGET, never in the
# tree. Any sanitizer report or crash fails the script; libFuzzer writes the input that did it
# as crash-* in the current folder: copy it to fuzz/regressions/TARGET/ once fixed.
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
for target in "${targets[@]}"; do
  corpus="$ROOT/build/fuzz/corpus/$target"
  mkdir -p "$corpus"
  options=(-max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
  [ -f "$ROOT/fuzz/$target.dict" ] && options+=(-dict="$ROOT/fuzz/$target.dict")
  # Every input that once found a fault runs first, on its own.
  if [ -d "$ROOT/fuzz/regressions/$target" ]; then
    "$bin/fuzz_$target" "${options[@]}" "$ROOT"/fuzz/regressions/"$target"/* >/dev/null 2>&1 ||
      { echo "fuzz $target: a regression input fails again" >&2; exit 1; }
  fi
  echo "fuzz $target: ${limit[*]}" >&2
  (cd "$ROOT/build/fuzz" && "$bin/fuzz_$target" "${options[@]}" "${limit[@]}" "$corpus" "$ROOT/fuzz/corpus/$target") \
    2>"$ROOT/build/fuzz/$target.log" || { tail -60 "$ROOT/build/fuzz/$target.log" >&2; exit 1; }
  grep -E "stat::number_of_executed_units|cov: " "$ROOT/build/fuzz/$target.log" | tail -2 >&2
done
echo "fuzz: ${#targets[@]} targets ran clean" >&2
