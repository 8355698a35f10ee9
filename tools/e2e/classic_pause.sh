#!/usr/bin/env bash
# Classic play in a real window, with the mouse: from the main menu into the run, a pair,
# pause and resume, the music switched off in the pause panel, back to the main menu through the
# leave panel, quit; a restart resumes the same board and keeps the switch. Exit 77 (skipped)
# without Xvfb or xdotool.
#   tools/e2e/classic_pause.sh [BUILD_DIR]
set -euo pipefail
command -v Xvfb > /dev/null && command -v xdotool > /dev/null || { echo "e2e: no Xvfb/xdotool, skipped"; exit 77; }
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
prefs="$e2e_work/prefs.db"
cli="$build/pairvale-cli"

wait_for_play() {
  for _ in $(seq 1 40); do [[ -n "$(e2e_first_pair)" ]] && return 0; sleep 0.25; done
  e2e_fail "play did not start"
}
time_scale() { e2e_state | grep -o '"timeScale":[0-9.]*' | cut -d: -f2; }

# Past the first guidance: a run left during it starts over by the game's rule, not resumed.
"$cli" prefs --prefs "$prefs" set str_tutorial_classic int 1 > /dev/null

e2e_start_display
e2e_start_game "$build/pairvale" "$prefs" --seed 11 --no-ads
e2e_wait_scene Main
e2e_click_button "ButtonPlayClassic"
e2e_wait_scene GamePlay
wait_for_play

start=$(e2e_tiles)
read -r x1 y1 x2 y2 <<< "$(e2e_first_pair)"
e2e_click_pixel "$x1" "$y1"
e2e_click_pixel "$x2" "$y2"
sleep 0.8
[[ "$(e2e_tiles)" == $((start - 2)) ]] || e2e_fail "the pair was not removed"

e2e_click_button "TopBar/btn_Setting"
[[ "$(time_scale)" == 0* ]] || e2e_fail "pause did not stop the clock"
e2e_click_button "PauseBar/btnResume"
sleep 0.5
[[ "$(time_scale)" == 1* ]] || e2e_fail "resume did not start the clock"

e2e_click_button "TopBar/btn_Setting"
e2e_click_button "SoundUI/btn_music"
e2e_click_button "PauseBar/btn_home"
e2e_click_button "PlayOffUI/btnMainMenu"
e2e_wait_scene Main
e2e_quit

"$cli" prefs --prefs "$prefs" get isMusic | grep -q '"value":0' || e2e_fail "the music switch was not kept"
"$cli" prefs --prefs "$prefs" get map_data | grep -q '"value":"{' || e2e_fail "the classic board was not saved"

e2e_start_game "$build/pairvale" "$prefs" --seed 12 --no-ads
e2e_wait_scene Main
e2e_click_button "ButtonPlayClassic"
e2e_wait_scene GamePlay
wait_for_play
[[ "$(e2e_tiles)" == $((start - 2)) ]] || e2e_fail "the saved board did not come back ($(e2e_tiles) tiles)"
e2e_quit
echo "e2e: classic run paused, resumed, left and resumed again with the mouse ($start tiles); music off kept"
