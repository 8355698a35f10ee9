# Driving the game in a real window under a virtual X display, for end-to-end scripts.
# Source it, then: e2e_start_display; e2e_start_game ARGS...; e2e_click_button NAME; e2e_wait_scene S
# ...; e2e_quit. Touch pixels of the game count from the bottom left; X counts from the top.

source "$(dirname "${BASH_SOURCE[0]}")/dump.sh"

E2E_W=1280
E2E_H=720
# Every wait below is this many times its usual length: a loaded or two-core machine is slow to
# start a window, and a wait that ends early fails the run for nothing.
E2E_SLACK=${E2E_SLACK:-4}
e2e_work=$(mktemp -d)
e2e_xvfb=""
e2e_game=""
e2e_dump="$e2e_work/state.json"

e2e_cleanup() {
  [[ -n "$e2e_game" ]] && kill "$e2e_game" 2> /dev/null || true
  [[ -n "$e2e_xvfb" ]] && kill "$e2e_xvfb" 2> /dev/null || true
  rm -rf "$e2e_work"
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "e2e: $*" >&2
  [[ -f "$e2e_dump" ]] && echo "e2e: last state: $(head -c 2000 "$e2e_dump")" >&2
  exit 1
}

e2e_start_display() {
  # The server picks a free display number itself and writes it out, so runs side by side never
  # fight over one.
  Xvfb -displayfd 3 -screen 0 ${E2E_W}x${E2E_H}x24 3> "$e2e_work/display" > /dev/null 2>&1 &
  e2e_xvfb=$!
  for _ in $(seq 1 $((100 * E2E_SLACK))); do
    if [[ -s "$e2e_work/display" ]]; then
      export DISPLAY=":$(head -1 "$e2e_work/display" | tr -dc 0-9)"
      for _ in $(seq 1 $((50 * E2E_SLACK))); do
        xdotool getmouselocation > /dev/null 2>&1 && return 0
        sleep 0.1
      done
    fi
    sleep 0.1
  done
  e2e_fail "no virtual display could be started"
}

# e2e_start_game GAME PREFS [flags...]: the game in a window filling the virtual screen.
e2e_start_game() {
  local game=$1 prefs=$2
  shift 2
  # The last game's output goes first: its start-up line would send the dump signal to the new game
  # before it can take it.
  rm -f "$e2e_dump" "$e2e_work/game.out"
  SDL_AUDIODRIVER=dummy "$game" --prefs "$prefs" --size ${E2E_W}x${E2E_H} --dump "$e2e_dump" "$@" \
    > "$e2e_work/game.out" 2>&1 &
  e2e_game=$!
  # The start-up line comes once the window is up and the dump signal is handled.
  for _ in $(seq 1 $((100 * E2E_SLACK))); do
    grep -q "^pairvale: SDL" "$e2e_work/game.out" 2> /dev/null && break
    kill -0 "$e2e_game" 2> /dev/null || break
    sleep 0.1
  done
  e2e_state > /dev/null || e2e_fail "the game did not start: $(cat "$e2e_work/game.out")"
}

# Asks the running game for its state and prints the file's text once it is fresh.
e2e_state() {
  rm -f "$e2e_dump"
  for _ in $(seq 1 $((100 * E2E_SLACK))); do
    kill -0 "$e2e_game" 2> /dev/null || return 1
    kill -USR1 "$e2e_game" 2> /dev/null || return 1
    sleep 0.1
    if [[ -s "$e2e_dump" ]]; then
      cat "$e2e_dump"
      return 0
    fi
  done
  return 1
}

e2e_scene() { e2e_state | grep -o '"scene":"[^"]*"' | head -1 | cut -d'"' -f4 || true; }

e2e_wait_scene() {
  local want=$1
  for _ in $(seq 1 $((60 * E2E_SLACK))); do
    [[ "$(e2e_scene)" == "$want" ]] && return 0
    sleep 0.25
  done
  e2e_fail "scene $want never came (now: $(e2e_scene))"
}

e2e_click_pixel() {
  xdotool mousemove "$1" $((E2E_H - $2)) click 1
  sleep 0.35
}

# A press, a quick slide over a few steps and a release, as a finger's swipe: X1 Y1 X2 Y2.
e2e_drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 k
  xdotool mousemove "$x1" $((E2E_H - y1)) mousedown 1
  for k in 1 2 3 4 5 6; do
    sleep 0.02
    xdotool mousemove $((x1 + (x2 - x1) * k / 6)) $((E2E_H - (y1 + (y2 - y1) * k / 6)))
  done
  xdotool mouseup 1
  sleep 0.8
}

e2e_has_button() { [[ -n "$(e2e_button_pixel "$1")" ]]; }

# The level on the play screen, from the state.
e2e_level() { e2e_state | grep -o '"level":[0-9]*' | head -1 | cut -d: -f2 || true; }

# The centre of the first pressable button whose path ends with NAME ("btn_Setting", "pn_win/btnNext").
e2e_button_pixel() { e2e_state | dump_button_pixel "$1"; }

e2e_click_button() {
  local xy
  for _ in $(seq 1 $((40 * E2E_SLACK))); do
    xy=$(e2e_button_pixel "$1")
    if [[ -n "$xy" ]]; then
      # shellcheck disable=SC2086
      e2e_click_pixel $xy
      return 0
    fi
    sleep 0.25
  done
  e2e_fail "no button $1 to press"
}

# Pixels of the first removable pair on the board: "x1 y1 x2 y2" (empty while play is not running).
e2e_first_pair() { e2e_state | dump_first_pair; }

e2e_tiles() { e2e_state | grep -o '"tiles":[0-9]*' | head -1 | cut -d: -f2 || true; }

# Closes the window as a player would and waits for the game to exit.
e2e_quit() {
  local wid
  wid=$(xdotool search --pid "$e2e_game" 2> /dev/null | head -1)
  if [[ -n "$wid" ]]; then xdotool windowclose "$wid" 2> /dev/null || kill "$e2e_game"; else kill "$e2e_game"; fi
  for _ in $(seq 1 $((50 * E2E_SLACK))); do
    kill -0 "$e2e_game" 2> /dev/null || { wait "$e2e_game" 2> /dev/null || true; e2e_game=""; return 0; }
    sleep 0.1
  done
  e2e_fail "the game did not quit"
}
