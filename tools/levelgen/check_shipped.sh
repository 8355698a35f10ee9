#!/usr/bin/env bash
# Runs the level generator and compares its output with the shipped level files byte for byte; the
# shipped files came from an earlier run, so this also shows that runs repeat exactly.
set -euo pipefail
gen="$1" assets="$2" work="$3"
rm -rf "$work"
mkdir -p "$work"
"$gen" --out "$work"
diff -r "$work/Level" "$assets/Level" || {
  echo "assets/Level differs from the generator's output: regenerate with pairvale-levelgen --out assets"
  exit 1
}
rm -rf "$work"
