#!/usr/bin/env bash
# A new player's first level in a real window, with the mouse: from the main menu to the mission
# list, a page swipe there and back, into level 1, pause and resume, every pair removed, the win
# panel's Next into level 2, quit; then a restart finds the progress in the store. Exit 77 (skipped) without Xvfb or xdotool.
#   tools/e2e/mission_win.sh [BUILD_DIR]
set -euo pipefail
command -v Xvfb > /dev/null && command -v xdotool > /dev/null || { echo "e2e: no Xvfb/xdotool, skipped"; exit 77; }
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
prefs="$e2e_work/prefs.db"
cli="$build/pairvale-cli"
# Past the first guidance, so that every tile takes a touch.
"$cli" prefs --prefs "$prefs" set str_tutorial_mission int 1 > /dev/null

e2e_start_display
e2e_start_game "$build/pairvale" "$prefs" --seed 7 --no-ads
e2e_wait_scene Main
e2e_click_button "ButtonMisson"
e2e_wait_scene Level
# A swipe to the second page and back: level 1 leaves the screen and comes back.
e2e_drag 900 360 300 360
e2e_has_button "Tab1/BtnLevel" && e2e_fail "the swipe left page 1 on screen"
e2e_drag 300 360 900 360
# The first pressable level button is level 1, the only one open to a new player.
e2e_click_button "Tab1/BtnLevel"
e2e_wait_scene GamePlay

# Play runs once the board has dealt.
for _ in $(seq 1 40); do [[ -n "$(e2e_first_pair)" ]] && break; sleep 0.25; done
e2e_click_button "TopBar/btn_Setting"
e2e_click_button "btnResume"

before=$(e2e_tiles)
for _ in $(seq 1 60); do
  [[ "$(e2e_tiles)" == 0 ]] && break
  pair=$(e2e_first_pair)
  if [[ -z "$pair" ]]; then sleep 0.3; continue; fi
  read -r x1 y1 x2 y2 <<< "$pair"
  e2e_click_pixel "$x1" "$y1"
  e2e_click_pixel "$x2" "$y2"
  sleep 0.5
done
[[ "$(e2e_tiles)" == 0 ]] || e2e_fail "the board was not cleared ($before tiles at start)"
e2e_click_button "btnNext"
for _ in $(seq 1 40); do [[ "$(e2e_level)" == 2 ]] && break; sleep 0.25; done
[[ "$(e2e_level)" == 2 ]] || e2e_fail "Next did not start level 2"
e2e_quit

"$cli" prefs --prefs "$prefs" get unlock_level | grep -q '"value":2' || e2e_fail "level 2 is not unlocked"
e2e_start_game "$build/pairvale" "$prefs" --seed 7 --no-ads
e2e_wait_scene Main
e2e_quit
"$cli" prefs --prefs "$prefs" get unlock_level | grep -q '"value":2' || e2e_fail "the restart lost level 2"
echo "e2e: mission level 1 won with the mouse from the main menu ($before tiles); progress kept"
