#!/usr/bin/env bash
# Renders the objective pop-up's three level pictures from the game's own routes, without the
# screen interface, into content/data/pictures/. Run after changing the routes they show.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ROOT/scripts/common.sh"
ensure_packages
build_preset release tracklight
BIN="$ROOT/build/release/app/tracklight"
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
"$BIN" prefs --data-dir "$DATA" set-text IsgameStarted true >/dev/null
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_GLES_VERSION_OVERRIDE=3.0
mkdir -p "$ROOT/content/data/pictures"
# picture number, level, game seconds, seed: a moment of the drive that shows the level's country,
# with a seed whose weather roll gives a clear day.
while read -r picture level at seed; do
  "$BIN" --scene "Level$level" --seed "$seed" --data-dir "$DATA" --autopilot --no-interface --at "$at" \
    --size 480x300 --screenshot "$ROOT/content/data/pictures/level-picture-$picture.png"
  echo "level-picture-$picture.png: Level$level at ${at} s"
done <<'PICTURES'
1 1 25 7
2 3 25 7
3 8 25 7
PICTURES
