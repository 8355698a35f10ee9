#!/usr/bin/env bash
# Pictures of every screen, taken headless from scripted touches:
#   tools/screenshots/make_screenshots.sh [BUILD_DIR] [OUT_DIR]
# Buttons are pressed by name: each press is found in a state dump (--dump) of a run that stops
# just before it, so the pictures follow the layout wherever it moves.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
out=${2:-screenshots}
game="$build/pairvale"
cli="$build/pairvale-cli"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A player past the first guidance and the tutorial: every cell takes touches, the item buttons
# show, the level lists open. Some pictures want coins.
fresh_prefs() {
  rm -f "$work/p.db"*
  for key in str_tutorial_mission str_tutorial_classic tutorial; do
    "$cli" prefs --prefs "$work/p.db" set "$key" int 1 > /dev/null
  done
  "$cli" prefs --prefs "$work/p.db" set player_coin int 120 > /dev/null
  # A shot may ask for more: KEY=VALUE pairs of whole numbers in EXTRA_PREFS.
  local kv
  for kv in ${EXTRA_PREFS:-}; do
    "$cli" prefs --prefs "$work/p.db" set "${kv%%=*}" int "${kv#*=}" > /dev/null
  done
}
run() {
  "$game" --headless --prefs "$work/p.db" "$@" > /dev/null 2> "$work/err.txt" || {
    cat "$work/err.txt" >&2
    exit 1
  }
}
source "$here/../e2e/dump.sh"

# shot NAME [game flags...] [-- BUTTON...]: presses the buttons one after another, a second apart,
# from frame 120, and takes the picture a second after the last.
shot() {
  local name=$1 frame=120 script="" xy
  shift
  local flags=()
  while [[ $# -gt 0 && $1 != -- ]]; do flags+=("$1"); shift; done
  [[ $# -gt 0 ]] && shift
  for button in "$@"; do
    printf '%b' "$script" > "$work/in.txt"
    fresh_prefs
    run "${flags[@]}" --frames "$frame" --input "$work/in.txt" --dump "$work/d.json"
    xy=$(dump_button_pixel "$button" < "$work/d.json")
    [[ -n "$xy" ]] || { echo "make_screenshots: no button $button for $name" >&2; exit 1; }
    script="$script$frame $xy\n"
    frame=$((frame + 60))
  done
  printf '%b' "$script" > "$work/in.txt"
  fresh_prefs
  run "${flags[@]}" --frames "$frame" --input "$work/in.txt" --screenshot "$out/$name.png"
}

# --- Menus and lists ---
shot main --no-ads
shot main_tall --no-ads --size 720x1280
shot shop_items --no-ads -- btn_Shop
shot shop_coins --no-ads -- btn_Shop tgl_Coin
shot daily_gift --no-ads -- btnGetDaily
shot settings_bar --no-ads -- btn_Setting
shot mission_list --no-ads --scene Level
shot mission_list_page2 --no-ads --scene Level -- btn_Next
shot level_list --no-ads --scene LevelSence
shot level_popup --no-ads --scene LevelSence -- ItemLevel/Back
shot tutorial --no-ads --scene Help
# Energy spent below the cap: the count and the refill countdown beside the coins.
EXTRA_PREFS="num_item_type_2=1" shot menu_energy --no-ads
shot online_menu --no-ads --scene OnlineMenu
# Advertising on: the gift's video offer, and the video itself.
shot video_offer -- btn_watAds
shot video_playing -- btn_watAds btnWatch

# --- The play screen ---
play=(--no-ads --scene GamePlay --mode 0 --level 1 --seed 7)
fresh_prefs
run "${play[@]}" --frames 200 --dump "$work/d.json"
read -r x1 y1 _ _ <<< "$(dump_first_pair < "$work/d.json")"
printf '200 %s %s\n' "$x1" "$y1" > "$work/in.txt"
fresh_prefs
run "${play[@]}" --frames 230 --input "$work/in.txt" --screenshot "$out/playing.png"

# The hint (the bulb, first of the item buttons) plays its pair at once in this build: the line
# and its bursts a few frames later.
fresh_prefs
run "${play[@]}" --frames 200 --dump "$work/d.json"
printf '200 %s\n' "$(dump_button_pixel btn_hint < "$work/d.json")" > "$work/in.txt"
fresh_prefs
run "${play[@]}" --frames 204 --input "$work/in.txt" --screenshot "$out/hint.png"

# The coins held, on the top bar.
shot play_coins "${play[@]}"
shot pause "${play[@]}" -- btn_Setting
shot leave_level "${play[@]}" -- btn_Setting btn_home
# Out of hints, the bulb opens the shop on its boosters.
EXTRA_PREFS="num_item_type_0=0" shot shop_in_play "${play[@]}" -- btn_hint
# The first gated button of a run, with advertising on: the house advertisement.
shot advertisement --scene GamePlay --mode 0 --level 1 --seed 1 -- btn_Setting

# Touches for a pair of the board dumped in $work/d.json, FRAME and 15 frames later, into
# $work/in.txt; the pair is the first removable one, or what PICK (a dump.sh reader) names.
pair_touches() {  # FRAME [PICK]
  local x1 y1 x2 y2
  read -r x1 y1 x2 y2 <<< "$("${2:-dump_first_pair}" < "$work/d.json")"
  [[ -n "$x2" ]] || { echo "make_screenshots: no such pair on the board (${2:-dump_first_pair})" >&2; exit 1; }
  printf '%s %s %s\n%s %s %s\n' "$1" "$x1" "$y1" "$(($1 + 15))" "$x2" "$y2" > "$work/in.txt"
}

# A one-pair level: remove it and let the result count up.
one=("${play[@]}" --level-file "$here/win_pair.json")
fresh_prefs
run "${one[@]}" --frames 200 --dump "$work/d.json"
pair_touches 200
fresh_prefs
run "${one[@]}" --frames 600 --input "$work/in.txt" --screenshot "$out/win.png"

# The same after the first star has gone: the panel lights two of the three.
two=("${play[@]}" --level-file "$here/two_stars.json")
fresh_prefs
run "${two[@]}" --frames 400 --dump "$work/d.json"
pair_touches 400
fresh_prefs
run "${two[@]}" --frames 800 --input "$work/in.txt" --screenshot "$out/win_two_stars.png"

# A generator's clock running down on its tile, a few seconds into its run.
fresh_prefs
run "${play[@]}" --level-file "$here/generator_clock.json" --frames 420 --screenshot "$out/generator_clock.png"

# Fixed stones among the tiles, each on its own cell.
fresh_prefs
run "${play[@]}" --level-file "$here/fixed_stones.json" --frames 200 --screenshot "$out/fixed_stones.png"

# Three seconds on the clock and nobody touching.
fresh_prefs
run "${play[@]}" --level-file "$here/out_of_time.json" --frames 600 --screenshot "$out/out_of_time.png"

# Short sequences, every 3 frames, as contact sheets (--sheet FIRST:EVERY:COUNT): a removal, a wrong
# pair, a reshuffle, and the countdown's last seconds.
fresh_prefs
run "${play[@]}" --frames 200 --dump "$work/d.json"
pair_touches 200
fresh_prefs
run "${play[@]}" --frames 260 --input "$work/in.txt" --screenshot "$out/seq_removal.png" --sheet 212:3:16
pair_touches 200 dump_wrong_pair
fresh_prefs
run "${play[@]}" --frames 260 --input "$work/in.txt" --screenshot "$out/seq_wrong_pair.png" --sheet 212:3:16
xy=$(dump_button_pixel btn_random < "$work/d.json")
printf '200 %s\n' "$xy" > "$work/in.txt"
fresh_prefs
run "${play[@]}" --frames 260 --input "$work/in.txt" --screenshot "$out/seq_reshuffle.png" --sheet 199:3:16
# A 14-second level nobody touches: the whole last ten seconds, then every 3 frames around the first
# star dropping off the bar.
last=("${play[@]}" --level-file "$here/last_seconds.json")
fresh_prefs
run "${last[@]}" --frames 900 --screenshot "$out/seq_last_10s.png" --sheet 300:36:16
fresh_prefs
run "${last[@]}" --frames 400 --screenshot "$out/seq_star_drop.png" --sheet 330:3:16

# The largest board: 160 tiles.
fresh_prefs
run --no-ads --scene GamePlay --mode 1 --level 150 --seed 5 --level-file "$here/../../bench/full_board.json" \
  --frames 300 --screenshot "$out/full_board.png"

# --- Phone shapes: on its side and upright at a phone's density, and with a notch and rounded
# corners kept clear (--safe-area LEFT,TOP,RIGHT,BOTTOM) ---
for shape in "phone --size 2340x1080 --scale 2.625" "tall --size 1080x2340 --scale 2.625" \
  "notch --size 2340x1080 --scale 2.625 --safe-area 132,0,96,48"; do
  tag=${shape%% *}
  read -ra shape_flags <<< "${shape#* }"
  shot "${tag}_main" --no-ads "${shape_flags[@]}"
  shot "${tag}_mission_list" --no-ads "${shape_flags[@]}" --scene Level
  shot "${tag}_level_popup" --no-ads "${shape_flags[@]}" --scene LevelSence -- ItemLevel/Back
  shot "${tag}_play" --no-ads "${shape_flags[@]}" --scene GamePlay --mode 0 --level 40 --seed 7
  shot "${tag}_play_small_level" --no-ads "${shape_flags[@]}" --scene GamePlay --mode 0 --level 1 --seed 7
  shot "${tag}_pause" --no-ads "${shape_flags[@]}" --scene GamePlay --mode 0 --level 40 --seed 7 -- btn_Setting
done

echo "screenshots in $out: $(cd "$out" && ls *.png | tr '\n' ' ')"
