#!/usr/bin/env bash
# Re-measures the star limits and countdowns of the shipped levels with the paced bot and writes
# everything that follows from them: tools/levelgen/pace_times.txt, assets/Level and the README's
# star table. Run it after anything that changes how a board is dealt or played.
#   tools/levelgen/retune.sh [BUILD]      (JOBS=N processes, default 4)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
jobs="${JOBS:-4}"
cmake --build "$build" -j "$jobs" --target pairvale-levelgen pairvale-cli
"$build/tools/levelgen/pairvale-levelgen" --out "$root/assets" --measure --jobs "$jobs"
"$build/pairvale-cli" level-check "$root"/assets/Level/*/*.json > /dev/null ||
  { "$build/pairvale-cli" level-check "$root"/assets/Level/*/*.json | grep '"ok":false'; exit 1; }
# The CLI reads the levels from the source tree's assets, which now hold the new files.
JOBS="$jobs" "$root/tools/levelgen/star_table.sh" --readme "$root/README.md" "$build" > /dev/null
echo "retune: pace_times.txt, assets/Level and the README's star table are up to date"
