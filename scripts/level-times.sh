#!/usr/bin/env bash
# How long the autopilot takes over each shipped level: game time and deaths per level and seed, each
# level started on its own from a fresh save, headless at a fixed step. The difficulty curve is read
# from this table.
#
#   scripts/level-times.sh [--seeds "1 2 3 4 5"] [--levels "1 2 ... 20"] [--build DIR | --game FILE] [--jobs N]
#
# Prints one row per level: the game seconds of each seed's win (or "loss" when the run ended without
# one), their mean, and the deaths of each seed. The status is 1 when any run was not won.
set -euo pipefail
cd "$(dirname "$0")/.."

seeds="1 2 3 4 5" levels="" build=build game="" jobs=3
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds) seeds=$2; shift 2 ;;
    --levels) levels=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --game) game=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    *) echo "level-times: unknown option '$1'" >&2; exit 2 ;;
  esac
done
game=${game:-$build/src/velmora}
[ -x "$game" ] || { echo "level-times: no game at $game (build it first: ./build.sh test)" >&2; exit 2; }
if [ -z "$levels" ]; then
  levels=$(grep -o '"Level[0-9]*"' assets/scenes/scenes.json | tr -dc '0-9\n' | sort -n | tr '\n' ' ')
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: a line "LEVEL SEED TIME DEATHS", TIME "loss" when the level was not won within 10 minutes.
run() {
  local level=$1 seed=$2 out
  out=$("$game" --headless --scene "Level$level" --fixed-dt 0.02 --seed "$seed" --autoplay 1 --frames 30000 \
    --data-dir "$work/$level-$seed" 2>&1 || true)
  local line
  line=$(grep -E "^autoplay: Level$level won:" <<<"$out" | head -1 || true)
  if [ -n "$line" ]; then
    sed -E 's/^autoplay: Level([0-9]+) won: ([0-9.]+) s of game time, [0-9]+ kills, ([0-9]+) deaths$/\1 '"$seed"' \2 \3/' <<<"$line"
  else
    echo "$level $seed loss -"
  fi
}
export -f run
export game work

for level in $levels; do for seed in $seeds; do echo "$level $seed"; done; done |
  xargs -P "$jobs" -n 2 bash -c 'run "$@"' _ >"$work/results"

awk -v seeds="$seeds" '
  BEGIN { n = split(seeds, s, " ") }
  { time[$1, $2] = $3; deaths[$1, $2] = $4; if (!($1 in seen)) { seen[$1] = 1; order[++levels] = $1 } }
  END {
    printf "%-8s", "level"
    for (i = 1; i <= n; ++i) printf " %7s", "seed " s[i]
    printf " %7s  %s\n", "mean", "deaths"
    bad = 0
    for (l = 1; l <= levels; ++l) {
      lv = order[l]; sum = 0; wins = 0; d = ""
      printf "%-8s", "Level" lv
      for (i = 1; i <= n; ++i) {
        t = time[lv, s[i]]
        printf " %7s", t
        if (t == "loss") bad = 1; else { sum += t; ++wins }
        d = d (i > 1 ? " " : "") deaths[lv, s[i]]
      }
      printf " %7s  %s\n", wins ? sprintf("%.1f", sum / wins) : "-", d
    }
    exit bad
  }' <(sort -n -k1,1 -k2,2 "$work/results")
