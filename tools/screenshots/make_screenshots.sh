#!/usr/bin/env bash
# Pictures of the play screen in its states, taken headless from scripted touches:
#   tools/screenshots/make_screenshots.sh [BUILD_DIR] [OUT_DIR]
# playing.png (a tile selected), hint.png (the hinted pair's line), pause.png, win.png, out_of_time.png, full_board.png.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
out=${2:-screenshots}
game="$build/pairvale"
cli="$build/pairvale-cli"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A player past the first guidance: every cell takes touches and the item buttons show.
fresh_prefs() {
  rm -f "$work/p.db"*
  "$cli" prefs --prefs "$work/p.db" set str_tutorial_mission int 1 > /dev/null
  "$cli" prefs --prefs "$work/p.db" set str_tutorial_classic int 1 > /dev/null
}
play() { "$game" --headless --prefs "$work/p.db" --scene GamePlay "$@" > /dev/null 2> "$work/err.txt" || {
  cat "$work/err.txt" >&2; exit 1; }; }
# The screen pixels of the first removable pair in a dump: "x1 y1 x2 y2".
first_pair() { grep -o '"pixel":\[[0-9]*,[0-9]*\]' "$1" | head -2 | tr -dc '0-9,\n' | tr ',\n' '  '; }

# The board has dealt and play runs by frame 200.
fresh_prefs
play --mode 0 --level 1 --seed 7 --frames 200 --dump "$work/d.json"
read -r x1 y1 _ _ <<< "$(first_pair "$work/d.json")"
# A tile selected.
printf '200 %s %s\n' "$x1" "$y1" > "$work/in.txt"
fresh_prefs
play --mode 0 --level 1 --seed 7 --frames 230 --input "$work/in.txt" --screenshot "$out/playing.png"

# The hint (the bulb, bottom left of the item row) plays its pair at once in this build: the line
# and its bursts a few frames later.
printf '200 490 55\n' > "$work/in.txt"
fresh_prefs
play --mode 0 --level 1 --seed 7 --frames 204 --input "$work/in.txt" --screenshot "$out/hint.png"

# The pause button, top left.
printf '200 60 672\n' > "$work/in.txt"
fresh_prefs
play --mode 0 --level 1 --seed 7 --frames 240 --input "$work/in.txt" --screenshot "$out/pause.png"

# A one-pair level: remove it and let the result count up.
fresh_prefs
play --mode 0 --level 1 --seed 7 --level-file "$here/win_pair.json" --frames 200 --dump "$work/d.json"
read -r x1 y1 x2 y2 <<< "$(first_pair "$work/d.json")"
printf '200 %s %s\n215 %s %s\n' "$x1" "$y1" "$x2" "$y2" > "$work/in.txt"
fresh_prefs
play --mode 0 --level 1 --seed 7 --level-file "$here/win_pair.json" --frames 600 --input "$work/in.txt" \
  --screenshot "$out/win.png"

# Three seconds on the clock and nobody touching.
fresh_prefs
play --mode 0 --level 1 --seed 7 --level-file "$here/out_of_time.json" --frames 600 --screenshot "$out/out_of_time.png"

# The largest board: 160 tiles.
fresh_prefs
play --mode 1 --level 150 --seed 5 --level-file "$here/../../bench/full_board.json" --frames 300 \
  --screenshot "$out/full_board.png"

echo "screenshots in $out: $(cd "$out" && ls *.png | tr '\n' ' ')"
