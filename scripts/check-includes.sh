#!/usr/bin/env bash
# Fails when a tracked source file includes a layer above its own.
# Layers, bottom to top: engine, game, content, tools, app (tests, bench and fuzz may include
# anything). Inside engine/ each folder has a level; a folder includes its own level and those
# below. Folders on one level (scene and time, the object model and its clock-driven calls) may
# include each other. A new engine folder must be given a level here.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"

layers="engine=0 game=1 content=2 tools=3 app=4"
engine_levels="base=0 prefs=1 scene=2 time=2 input=3 audio=3 physics=3 net=3 tween=3 ui=4 rail=4 replay=4
  render=5 anim=5 sky=6 services=7 platform=7"

git ls-files 'engine/*' 'game/*' 'content/*' 'tools/*' 'app/*' | grep -E '\.(h|cpp)$' |
  xargs grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z]+/' |
  awk -v layers="$layers" -v levels="$engine_levels" '
    BEGIN {
        n = split(layers, a, " "); for (i = 1; i <= n; i++) { split(a[i], kv, "="); layer[kv[1]] = kv[2] }
        n = split(levels, a, /[ \n]+/); for (i = 1; i <= n; i++) { if (a[i] == "") continue; split(a[i], kv, "="); level[kv[1]] = kv[2] }
        bad = 0
    }
    {
        # FILE:LINE:#include "TARGET"
        file = $0; sub(/:.*/, "", file)
        rest = $0; sub(/^[^:]*:/, "", rest); line = rest; sub(/:.*/, "", line)
        target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
        split(file, f, "/"); split(target, t, "/")
        if (!(t[1] in layer)) next
        if (layer[t[1]] > layer[f[1]]) {
            printf "check-includes: %s:%s includes %s, a layer above %s/\n", file, line, target, f[1]
            bad++
            next
        }
        if (f[1] != "engine" || t[1] != "engine") next
        for (k = 2; k <= 3; k++) {
            folder = (k == 2) ? f[2] : t[2]
            if (!(folder in level)) {
                printf "check-includes: %s:%s: engine/%s/ has no level in scripts/check-includes.sh\n", file, line, folder
                bad++
                next
            }
        }
        if (level[t[2]] > level[f[2]]) {
            printf "check-includes: %s:%s includes %s, above engine/%s/\n", file, line, target, f[2]
            bad++
        }
    }
    END {
        if (bad > 0) { printf "check-includes: %d include(s) point upwards\n", bad; exit 1 }
        print "check-includes: every include points down or sideways"
    }' >&2
