#!/usr/bin/env bash
# Runs the fuzz targets of a configured and built fuzz folder, JOBS at a time (each fuzzer keeps one
# core for its whole time), then reports each in the order named; fails if any crashed or failed,
# with the end of its log. The input that crashed it is in DIR/fuzz/.
#   scripts/fuzz_short.sh DIR SECONDS JOBS NAME...
set -uo pipefail
dir=${1:?fuzz build folder}
seconds=${2:?seconds}
jobs=${3:?jobs}
shift 3
(( jobs >= 1 )) || jobs=1

for name in "$@"; do
  while (( $(jobs -rp | wc -l) >= jobs )); do wait -n; done
  log=$dir/fuzz/$name.log
  rm -f "$dir/fuzz/$name.failed"
  { sh "$dir/fuzz/run_$name.sh" > "$log" 2>&1 || touch "$dir/fuzz/$name.failed"; } &
done
wait

failed=0
for name in "$@"; do
  log=$dir/fuzz/$name.log
  echo "== fuzz $name ($seconds s)"
  if [[ -e $dir/fuzz/$name.failed ]]; then
    tail -n 60 "$log"
    echo "fuzz $name: crash or failure, input in $dir/fuzz/"
    failed=1
  else
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)' "$log"
  fi
done
exit $failed
