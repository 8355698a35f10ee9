#!/usr/bin/env bash
# Wins mission level 1 in a real window with the mouse, under a virtual X display:
#   tools/e2e/mouse_win_level_one.sh [BUILD_DIR]
# The pairs come from headless runs on the same seed (each run replays the touches so far and
# dumps the board), then xdotool clicks them in the window. Exits 0 when the store holds level 2
# unlocked. Needs Xvfb and xdotool (scripts/setup.sh installs both).
set -euo pipefail
build=${1:-build}
game="$build/pairvale"
cli="$build/pairvale-cli"
work=$(mktemp -d)
display=":$((90 + RANDOM % 9))"
xvfb=""
cleanup() { [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

"$cli" prefs --prefs "$work/base.db" set str_tutorial_mission int 1 > /dev/null
pixels() { grep -o '"pixel":\[[0-9]*,[0-9]*\]' "$1" | head -2 | tr -dc '0-9,\n' | tr ',\n' '  '; }
taps=""
frame=200
: > "$work/pairs.txt"
for _ in $(seq 1 40); do
  cp "$work/base.db" "$work/p.db"
  printf '%b' "$taps" > "$work/in.txt"
  "$game" --headless --prefs "$work/p.db" --scene GamePlay --mode 0 --level 1 --seed 7 \
    --frames $((frame + 120)) --input "$work/in.txt" --dump "$work/d.json" > /dev/null 2>&1
  grep -q '"tiles":0' "$work/d.json" && break
  read -r x1 y1 x2 y2 <<< "$(pixels "$work/d.json")"
  taps="$taps$((frame + 120)) $x1 $y1\n$((frame + 135)) $x2 $y2\n"
  echo "$x1 $y1 $x2 $y2" >> "$work/pairs.txt"
  frame=$((frame + 120))
done

Xvfb "$display" -screen 0 1280x720x24 > /dev/null 2>&1 &
xvfb=$!
sleep 1
cp "$work/base.db" "$work/p.db"
DISPLAY="$display" SDL_AUDIODRIVER=dummy "$game" --prefs "$work/p.db" --scene GamePlay --mode 0 --level 1 \
  --seed 7 --size 1280x720 --frames 1800 --dump "$work/real.json" > /dev/null 2>&1 &
game_pid=$!
sleep 4
# Game pixels count from the bottom; X counts from the top.
while read -r x1 y1 x2 y2; do
  DISPLAY="$display" xdotool mousemove "$x1" $((720 - y1)) click 1
  sleep 0.3
  DISPLAY="$display" xdotool mousemove "$x2" $((720 - y2)) click 1
  sleep 1.2
done < "$work/pairs.txt"
wait "$game_pid"
"$cli" prefs --prefs "$work/p.db" get unlock_level | grep -q '"value":2'
echo "mission level 1 won with the mouse: $(wc -l < "$work/pairs.txt") pairs"
