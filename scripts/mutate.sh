#!/usr/bin/env bash
# Mutation run over the shipped data: every scene, template, setting, material, animator and the
# string table is broken in turn (byte flips, truncation, deep nesting, huge numbers, wrong types) and
# the sanitizer build runs a few frames headless on it. Every case must end in a clean run (exit 0;
# run+error when it logged an error naming the file and played on, as for a broken effect template)
# or a clean error (non-zero exit, a message naming the file); a crash, a sanitizer report, a hang or
# an error that does not name the file changed (unnamed-error, whether the run went on or not) fails
# the run.
# Failing cases are kept in the output folder.
#
#   scripts/mutate.sh [--cases N] [--jobs J] [--seed S] [--frames F] [--timeout S] [--build DIR]
#                     [--mutator PROGRAM] [--out DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

cases=5000 jobs=2 seed=1 frames=5 limit=60 build=build-asan out=""
mutator=$root/build/src/tools/mutate/velmora-mutate
while [ $# -gt 0 ]; do
  case "$1" in
    --cases) cases=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --timeout) limit=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --mutator) mutator=$(realpath "$2"); shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "mutate: unknown option '$1'" >&2; exit 2 ;;
  esac
done
game="$root/$build/src/velmora"
[ -x "$game" ] || { echo "mutate: no game at $game (./build.sh sanitize builds it)" >&2; exit 2; }
[ -x "$mutator" ] || { echo "mutate: no mutator at $mutator (./build.sh test builds it)" >&2; exit 2; }
[ -n "$out" ] || out="$root/$build/mutations"
rm -rf "$out"
mkdir -p "$out/failures"

# The files, and for each the scene that loads it: a scene itself, else the first scene that names
# it, directly or through the templates that do; the settings read by code go through Level1.
mapfile -t files < <(cd assets && find scenes templates settings materials animators localization -name '*.json' | sort)
declare -A scene_of
names_of() {  # ASSET: the files naming "ASSET" (a path without .json)
  grep -rlF "\"$1\"" assets --include='*.json' | sed 's|^assets/||; s|\.json$||' || true
}
for f in "${files[@]}"; do
  asset=${f%.json}
  case "$f" in
    scenes/scenes.json) scene_of[$f]="" ;;  # the list itself: the default start
    scenes/*) scene_of[$f]=$(basename "$asset") ;;
    *)
      found="" queue=("$asset") seen=" $asset "
      while [ ${#queue[@]} -gt 0 ] && [ -z "$found" ]; do
        next=()
        for a in "${queue[@]}"; do
          for user in $(names_of "$a"); do
            case "$user" in scenes/*) found=${user#scenes/}; break 2 ;; esac
            [[ "$seen" == *" $user "* ]] || { seen+="$user "; next+=("$user"); }
          done
        done
        queue=("${next[@]}")
      done
      scene_of[$f]=${found:-Level1}
      ;;
  esac
done
kinds=(flip truncate nest huge types)

# One case: mutate, run, classify. Prints "kind<TAB>outcome<TAB>file".
run_case() {
  local i=$1
  # Kinds rotate along the files and shift by one each pass, so a short run meets every file and
  # every kind, and five passes give each file every kind.
  local f=${files[$((i % ${#files[@]}))]}
  local kind=${kinds[$(((i + i / ${#files[@]}) % ${#kinds[@]}))]}
  local dir="$out/case$i"
  mkdir -p "$dir/data"
  cp -rs "$root/assets" "$dir/assets"  # links to the shipped files; the one under test is replaced
  rm "$dir/assets/$f"
  "$mutator" --kind "$kind" --seed $((seed * 100003 + i)) "$root/assets/$f" "$dir/assets/$f"
  local scene=${scene_of[$f]} status=0
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    timeout -s KILL "$limit" "$game" --headless --fixed-dt 0.02 --frames "$frames" ${scene:+--scene "$scene"} \
    --assets "$dir/assets" --data-dir "$dir/data" >"$dir/log" 2>&1 || status=$?
  local outcome
  if [ "$status" -eq 137 ]; then outcome=hang
  elif grep -aqE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: ' "$dir/log"; then outcome=crash
  elif [ "$status" -gt 128 ]; then outcome=crash
  elif [ "$status" -eq 0 ] && ! grep -aqE '^\[(error|exception)\]' "$dir/log"; then outcome=clean-run
  # An error, whether the run went on or stopped, must name the file that was changed.
  elif ! grep -aE '^\[(error|exception)\]|^velmora: ' "$dir/log" | grep -aqF "$(basename "$f")"; then outcome=unnamed-error
  elif [ "$status" -eq 0 ]; then outcome=run+error  # logged, played on
  else outcome=clean-error
  fi
  case "$outcome" in
    clean-run | run+error | clean-error) rm -rf "$dir" ;;
    *) cp "$dir/assets/$f" "$out/failures/case$i-$kind-$(basename "$f")"
       { echo "scene: ${scene:-(default)}  exit: $status"; cat "$dir/log"; } >"$out/failures/case$i-$kind-$(basename "$f").log"
       rm -rf "$dir" ;;
  esac
  printf '%s\t%s\t%s\n' "$kind" "$outcome" "$f"
}
export -f run_case
export out root mutator game seed frames limit
export files_list="${files[*]}" kinds_list="${kinds[*]}"
scenes_list=""
for f in "${files[@]}"; do scenes_list+="${scene_of[$f]:--} "; done
export scenes_list

# xargs runs each case in a fresh bash, which rebuilds the arrays from the exported lists.
seq 0 $((cases - 1)) | xargs -P "$jobs" -I{} bash -c '
  read -ra files <<<"$files_list"; read -ra kinds <<<"$kinds_list"; read -ra scenes <<<"$scenes_list"
  declare -A scene_of
  for n in "${!files[@]}"; do s=${scenes[$n]}; scene_of[${files[$n]}]=${s#-}; done
  run_case {}' >"$out/results.tsv"

echo "Mutation run: $cases cases over ${#files[@]} data files, $frames frames each ($build, seed $seed)"
awk -F'\t' '
  { count[$1 "\t" $2]++; kinds[$1]; outcomes[$2]; total[$2]++ }
  END {
    n = split("clean-run run+error clean-error unnamed-error crash hang", order, " ")
    printf "%-10s", "kind"; for (o = 1; o <= n; o++) printf " %13s", order[o]; printf "\n"
    split("flip truncate nest huge types", ks, " ")
    for (k = 1; k <= 5; k++) { if (!(ks[k] in kinds)) continue; printf "%-10s", ks[k]
      for (o = 1; o <= n; o++) printf " %13d", count[ks[k] "\t" order[o]]; printf "\n" }
    printf "%-10s", "total"; for (o = 1; o <= n; o++) printf " %13d", total[order[o]]; printf "\n"
  }' "$out/results.tsv"
ok='$2 == "clean-run" || $2 == "run+error" || $2 == "clean-error"'
bad=$(awk -F'\t' "!($ok)" "$out/results.tsv" | wc -l)
if [ "$bad" -ne 0 ]; then
  echo "FAIL: $bad case(s) crashed, hung or failed without naming the file; kept in $out/failures:"
  awk -F'\t' "!($ok)" "$out/results.tsv" | sort | uniq -c | head -20
  exit 1
fi
echo "PASS"
