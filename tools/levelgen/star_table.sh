#!/usr/bin/env bash
# The README's star table: pairvale-cli plays every shipped level with the paced bot at 2, 3, 4 and
# 6 s a pair over three seeds, and the shares of three-, two-, one- and no-star wins and of losses (to
# the countdown or to a dead end) are counted per band of levels (25 mission, 30 classic, the 30 major
# levels as one).
#   tools/levelgen/star_table.sh [--readme FILE] [BUILD]
# prints the tables; with --readme it also puts them into FILE between the star-table marks.
# PACES="2.5 7" plays other paces, JOBS=N sets the processes (default 4).
set -euo pipefail
readme=""
if [[ "${1:-}" == "--readme" ]]; then
  readme="$2"
  shift 2
fi
build="${1:-build}"
cli="$build/pairvale-cli"
jobs="${JOBS:-4}"
read -r -a paces <<< "${PACES:-2 3 4 6}"
seeds=(1 2 3)
[[ -x "$cli" ]] || { echo "star_table: no $cli; build it first (cmake --build $build --target pairvale-cli)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One job a line: mode, first and last level of the band, pace, seed.
for pace in "${paces[@]}"; do
  for seed in "${seeds[@]}"; do
    for from in 1 26 51 76 101 126; do echo "0 $from $((from + 24)) $pace $seed"; done
    for from in 1 31 61 91 121; do echo "1 $from $((from + 29)) $pace $seed"; done
    echo "2 1 30 $pace $seed"
  done
done > "$work/jobs"

# A band is played in order on a fresh store of a player past the guidance, as the game plays it.
play_band() {
  local mode=$1 from=$2 to=$3 pace=$4 seed=$5 work=$6 cli=$7
  local prefs="$work/p-$mode-$from-$pace-$seed.db"
  "$cli" prefs --prefs "$prefs" set str_tutorial_mission int 1 > /dev/null
  "$cli" prefs --prefs "$prefs" set str_tutorial_classic int 1 > /dev/null
  "$cli" play --mode "$mode" --from "$from" --to "$to" --seed "$seed" --pace "$pace" --prefs "$prefs" |
    sed "s/^/$mode $from $to $pace /" > "$work/out-$mode-$from-$pace-$seed"
}
export -f play_band
xargs -P "$jobs" -L 1 bash -c 'play_band "$@" '"$work"' '"$cli"'' _ < "$work/jobs"

cat "$work"/out-* | awk -v paces="${paces[*]}" -v seeds="${#seeds[@]}" '
  function field(name,   m) {
    if (!match($5, "\"" name "\":\"?[a-z0-9_]+")) return ""
    m = substr($5, RSTART, RLENGTH)
    sub(/.*:"?/, "", m)
    return m
  }
  {
    band = $1 " " $2 " " $3; pace = $4
    key = band SUBSEP pace
    n[key]++
    if (field("won") == "true") won[key, field("stars")]++
    else if (field("reason") == "time") timeUp[key]++
    else deadEnd[key]++
    bands[band] = 1
  }
  function pct(x) { return sprintf("%d", 100 * x / total + 0.5) }
  END {
    np = split(paces, p, " ")
    split("mission classic major", modeName, " ")
    for (mode = 0; mode <= 2; ++mode) {
      printf "\n%s levels (%% of levels x %d seeds: three stars / two / one / none / out of time / dead end)\n\n", modeName[mode + 1], seeds
      printf "| levels |"
      for (i = 1; i <= np; ++i) printf " %s s a pair |", p[i]
      printf "\n|---|"
      for (i = 1; i <= np; ++i) printf "---|"
      printf "\n"
      for (from = 1; from <= 150; ++from) {
        found = ""
        for (b in bands) { split(b, f, " "); if (f[1] == mode && f[2] == from) found = b }
        if (found == "") continue
        split(found, f, " ")
        printf "| %d-%d |", f[2], f[3]
        for (i = 1; i <= np; ++i) {
          key = found SUBSEP p[i]; total = n[key]
          printf " %s / %s / %s / %s / %s / %s |", pct(won[key, 3]), pct(won[key, 2]), pct(won[key, 1]), pct(won[key, 0]), pct(timeUp[key]), pct(deadEnd[key])
        }
        printf "\n"
      }
    }
  }' > "$work/table"

cat "$work/table"
if [[ -n "$readme" ]]; then
  begin='<!-- star-table: made by tools/levelgen/star_table.sh -->'
  end='<!-- /star-table -->'
  grep -qF "$begin" "$readme" && grep -qF "$end" "$readme" ||
    { echo "star_table: $readme has no $begin ... $end block" >&2; exit 1; }
  awk -v begin="$begin" -v end="$end" -v table="$work/table" '
    $0 == begin { print; while ((getline line < table) > 0) print line; print ""; skip = 1; next }
    $0 == end { skip = 0 }
    !skip { print }' "$readme" > "$work/readme"
  # Whatever follows the block must come through whole.
  after() { sed -n "\|^$end\$|,\$p" "$1"; }
  [[ "$(after "$readme")" == "$(after "$work/readme")" ]] ||
    { echo "star_table: the text after the table in $readme would change; left as it was" >&2; exit 1; }
  cat "$work/readme" > "$readme"
fi
