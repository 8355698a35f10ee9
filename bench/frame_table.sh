#!/usr/bin/env bash
# The game's own frame report (`pairvale --bench`) over every screen at two phone-like sizes,
# headless with the software renderer, and the play screen in a real window under Xvfb: one table
# of CPU milliseconds per frame (main thread median and 99th percentile, all threads' median).
#   bench/frame_table.sh [BUILD] [FRAMES]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
frames=${2:-600}
game="$build/pairvale"
cli="$build/pairvale-cli"
source "$here/../tools/e2e/dump.sh"
work=$(mktemp -d)
xvfb=""
cleanup() {
  [[ -n "$xvfb" ]] && kill "$xvfb" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A player past the guidance, so boards deal as in a real run and no tutorial covers the screen.
fresh_prefs() {
  rm -f "$work/p.db"*
  for key in str_tutorial_mission str_tutorial_classic tutorial; do
    "$cli" prefs --prefs "$work/p.db" set "$key" int 1 > /dev/null
  done
}

board=(--scene GamePlay --mode 1 --level 150 --level-file "$here/full_board.json")
scenes=("Main|--scene Main" "Level|--scene Level" "LevelSence|--scene LevelSence"
  "GamePlay, 160 tiles|${board[*]}" "Help|--scene Help" "shop open|--scene Main SHOP")

# One run: prints "median p99 all-threads-median" of CPU ms per frame.
measure() {
  local out
  out=$("$@" --prefs "$work/p.db" --seed 5 --no-ads --bench "$frames" 2> /dev/null | tail -1)
  python3 -c 'import json,sys; j=json.loads(sys.argv[1]); print("%.2f %.2f %.2f" % (j["cpu_median_ms"], j["cpu_p99_ms"], j["process_cpu_median_ms"]))' "$out"
}

# The flags of a scene at a size; "SHOP" becomes a tap on the main menu's shop button.
scene_flags() {
  local flags=$1 size=$2
  if [[ $flags == *SHOP* ]]; then
    fresh_prefs
    "$game" --headless --prefs "$work/p.db" --size "$size" --frames 2 --dump "$work/d.json" > /dev/null 2>&1
    printf '2 %s\n' "$(dump_button_pixel btn_Shop < "$work/d.json")" > "$work/shop.txt"
    flags="${flags/SHOP/--input $work/shop.txt}"
  fi
  echo "$flags"
}

echo "| screen | size | where | CPU median ms | CPU p99 ms | all threads median ms |"
echo "|---|---|---|---|---|---|"
for size in 1280x720 2340x1080; do
  for entry in "${scenes[@]}"; do
    name=${entry%%|*}
    flags=$(scene_flags "${entry#*|}" "$size")
    fresh_prefs
    # shellcheck disable=SC2086
    read -r median p99 all <<< "$(measure env -u DISPLAY SDL_AUDIODRIVER=dummy "$game" --headless --size "$size" $flags)"
    echo "| $name | ${size/x/ × } | headless | $median | $p99 | $all |"
  done
done

# The floor of the play screen: its backdrop copied once a frame and 160 tiles, nothing else.
if [[ -x "$build/bench/play_floor_bench" ]]; then
  floor=$("$build/bench/play_floor_bench" --benchmark_min_time=0.5 --benchmark_format=json 2> /dev/null |
    python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print("%.2f" % (b["cpu_time"] / 1e6 if b["time_unit"]=="ns" else b["cpu_time"]))')
  echo "| play floor (backdrop + 160 tiles) | 1280 × 720 | headless | $floor | | |"
fi

# The like-for-like of a window: headless frames waited out in their 60 Hz slot, so each one starts,
# as in a window, on caches the sleep let go cold.
fresh_prefs
read -r median p99 all <<< "$(measure env -u DISPLAY SDL_AUDIODRIVER=dummy "$game" --headless --paced --size 1280x720 "${board[@]}")"
echo "| GamePlay, 160 tiles | 1280 × 720 | headless, --paced | $median | $p99 | $all |"

if command -v Xvfb > /dev/null; then
  Xvfb -displayfd 3 -screen 0 1280x720x24 3> "$work/display" > /dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 1 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  export DISPLAY=":$(head -1 "$work/display" | tr -dc 0-9)"
  for renderer in auto accelerated; do
    fresh_prefs
    read -r median p99 all <<< "$(measure env SDL_AUDIODRIVER=dummy "$game" --renderer "$renderer" --size 1280x720 "${board[@]}")"
    echo "| GamePlay, 160 tiles | 1280 × 720 | window, Xvfb, --renderer $renderer | $median | $p99 | $all |"
  done
else
  echo "(no Xvfb: the window rows are left out)"
fi
