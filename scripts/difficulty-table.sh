#!/usr/bin/env bash
# Writes docs/difficulty.md: the autopilot drives every shipped level with the slowest and the
# fastest train (./play --check-content --play) and the table it prints goes into the page.
# Run after changing a route, the level table or the autopilot; it exits 1, leaving the page as
# it was, when the check finds a fault.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ROOT/scripts/common.sh"
ensure_packages
build_preset release tracklight
BIN="$ROOT/build/release/app/tracklight"
OUT=$(mktemp)
trap 'rm -f "$OUT"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_GLES_VERSION_OVERRIDE=3.0
"$BIN" --check-content --play "$ROOT/content/data" >"$OUT"
{
  echo "# Difficulty of the shipped levels"
  echo
  echo "The autopilot's drive of every level with the slowest and the fastest train, as"
  echo "\`./play --check-content --play\` prints it (written by \`scripts/difficulty-table.sh\`)."
  echo "A level passes when the bot wins it with three stars and at least 10 % of the time"
  echo "allowance left. Time left is the countdown at the end as a share of the allowance (the"
  echo "tutorial, Level0, has 300 s and always gives three stars); XP is against the level's"
  echo "\`maxXP\`; comfort is the ride-comfort score 0–100 of \`docs/comfort.md\`."
  echo
  grep '^|' "$OUT"
  echo
  grep '^play check:' "$OUT"
} >"$ROOT/docs/difficulty.md"
echo "docs/difficulty.md written"
