#!/usr/bin/env bash
# Soak: the game plays itself (--autoplay) from the splash through every level, round and round,
# headless, for a while. Resident memory is sampled every few seconds; the run fails on growth after
# the warm-up, on any error line in its log, or when the game dies or exits badly when told to stop.
#
#   scripts/soak.sh [--minutes M] [--warmup S] [--window S] [--interval S] [--slack-mb MB] [--seed N]
#                   [--stall S] [--ads MODE] [--build DIR] [--log FILE]
#
# The run also fails when no level is won for STALL seconds (default 120): a game that stops playing
# holds its memory still and would pass otherwise. The house ads answer "nofill" unless --ads says
# otherwise: the autopilot does not close an interstitial, which would hold it on the sixth level.
#
# Growth is the floor (lowest RSS) of the last WINDOW seconds minus the floor of the first WINDOW
# seconds after the warm-up. The floor is what stays held between levels, and a leak raises it; peaks
# are not compared, because a sample taken while one level replaces another lands up to 4 MiB higher
# by chance. Sample often enough (--interval) that each window sees several levels.
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=30 warmup=60 window=60 interval=10 slack_mb=2 seed=1 stall=120 ads=nofill build=build log=""
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes=$2; shift 2 ;;
    --warmup) warmup=$2; shift 2 ;;
    --window) window=$2; shift 2 ;;
    --interval) interval=$2; shift 2 ;;
    --slack-mb) slack_mb=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --stall) stall=$2; shift 2 ;;
    --ads) ads=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --log) log=$2; shift 2 ;;
    *) echo "soak: unknown option '$1'" >&2; exit 2 ;;
  esac
done
game="$build/src/velmora"
[ -x "$game" ] || { echo "soak: no game at $game (build it first: ./build.sh test)" >&2; exit 2; }
duration=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }')
if [ "$duration" -lt $((warmup + 2 * window)) ]; then
  echo "soak: $minutes minute(s) leave no room for a ${warmup} s warm-up and two ${window} s windows" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "$log" ] || log="$work/soak.log"
out="$work/stdout"

# --fixed-dt never sleeps, so the soak plays as many frames as the core can run.
"$game" --headless --fixed-dt 0.0166667 --seed "$seed" --autoplay --ads "$ads" --data-dir "$work/data" >"$out" 2>"$log" &
pid=$!

kb_of() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || true; }
times=() rss=()
start=$SECONDS died="" won=0 last_win=0 longest=0
while [ $((SECONDS - start)) -lt "$duration" ]; do
  sleep "$interval"
  kb=$(kb_of "$pid")
  if [ -z "$kb" ]; then died="yes"; break; fi
  now=$((SECONDS - start))
  times+=("$now") rss+=("$kb")
  count=$(grep -cE '^autoplay: [^ ]+ won: ' "$out" || true)
  if [ "$count" -gt "$won" ]; then won=$count last_win=$now; fi
  [ $((now - last_win)) -le "$longest" ] || longest=$((now - last_win))
done

status=0
if [ -z "$died" ]; then kill -TERM "$pid"; fi  # SIGTERM is a quit, as closing the window is
wait "$pid" || status=$?

floor_of() {  # FROM TO: the lowest RSS (KiB) of the samples taken in [FROM, TO) seconds
  local best=""
  for i in "${!times[@]}"; do
    if [ "${times[$i]}" -ge "$1" ] && [ "${times[$i]}" -lt "$2" ] && { [ -z "$best" ] || [ "${rss[$i]}" -lt "$best" ]; }; then best=${rss[$i]}; fi
  done
  echo "${best:-0}"
}
elapsed=$((SECONDS - start))
base=$(floor_of "$warmup" $((warmup + window)))
end=$(floor_of $((elapsed - window)) $((elapsed + 1)))
growth=$((end - base))
errors=$(grep -cE '^\[(error|exception)\]|^velmora:|AddressSanitizer|runtime error' "$log" || true)
wins=$(grep -cE '^autoplay: [^ ]+ won: ' "$out" || true)

echo "Soak report (seed $seed, ads $ads, ${elapsed} s, sample every ${interval} s)"
echo "  levels won:   $wins"
grep -oE 'autoplay: [A-Za-z0-9_]+ won' "$out" | sort | uniq -c | sed 's/^/    /' || true
echo "  longest time without a win: ${longest} s (allowed ${stall} s)"
echo "  kills, deaths: $(awk '/^autoplay: [^ ]+ won: / { k += $(NF-3); d += $(NF-1) } END { printf "%d, %d", k, d }' "$out")"
echo "  RSS samples (s: MiB):"
line=""
for i in "${!times[@]}"; do
  line+=$(awk -v t="${times[$i]}" -v k="${rss[$i]}" 'BEGIN { printf "  %5d: %6.1f", t, k / 1024 }')
  if [ $(((i + 1) % 6)) -eq 0 ]; then echo "   $line"; line=""; fi
done
[ -z "$line" ] || echo "   $line"
awk -v b="$base" -v e="$end" -v g="$growth" -v s="$slack_mb" -v w="$warmup" -v win="$window" 'BEGIN {
  printf "  RSS floor %d-%d s: %.1f MiB; last %d s: %.1f MiB; growth %+.2f MiB (allowed %d MiB)\n", w, w + win, b / 1024, win, e / 1024, g / 1024, s }'
echo "  error lines:  $errors"
echo "  exit status:  $status${died:+ (the game ended before it was told to)}"

failed=0
[ -z "$died" ] || { echo "FAIL: the game died after $elapsed s"; failed=1; }
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; failed=1; }
[ "$errors" -eq 0 ] || { echo "FAIL: error lines in the log:"; grep -m 5 -E '^\[(error|exception)\]|^velmora:|AddressSanitizer|runtime error' "$log"; failed=1; }
[ "$wins" -gt 0 ] || { echo "FAIL: no level was won"; failed=1; }
[ "$longest" -le "$stall" ] || { echo "FAIL: no level was won for $longest s: the game stopped playing"; failed=1; }
[ "$growth" -le $((slack_mb * 1024)) ] || { echo "FAIL: resident memory grew by $((growth / 1024)) MiB after the warm-up"; failed=1; }
if [ "$failed" -ne 0 ]; then
  echo "The game's last lines:"  # where a stall or a crash left it
  tail -n 8 "$out" | sed 's/^/    /'
else
  echo "PASS"
fi
exit "$failed"
