#!/usr/bin/env bash
# Runs a build's tests and names every test that skipped itself. In CI (CI=true) a skipped test fails
# the run unless it is one of the ALLOWED names, which skip there by design; elsewhere a skip is only
# reported, as a machine without a display or a font may lack what a test needs.
#   scripts/run_ctest.sh BUILD_DIR JOBS [ALLOWED...]
set -uo pipefail
build=${1:?build folder}
jobs=${2:?jobs}
shift 2
log=$build/ctest.log
ctest --test-dir "$build" --output-on-failure -j "$jobs" 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
mapfile -t skipped < <(sed -n 's/^.*Test *#[0-9]*: \([^ ]*\) .*\*\*\*Skipped.*$/\1/p' "$log" | sort -u)
unexpected=()
for name in "${skipped[@]}"; do
  allowed=0
  for a in "$@"; do [[ $name == "$a" ]] && allowed=1; done
  (( allowed )) || unexpected+=("$name")
done
if (( ${#skipped[@]} )); then
  echo "tests skipped in $build: ${skipped[*]}"
fi
if (( ${#unexpected[@]} )) && [[ ${CI:-} == true ]]; then
  echo "CI: ${#unexpected[@]} test(s) skipped that must run here: ${unexpected[*]} (their output says what is missing)" >&2
  (( rc )) || rc=1
fi
exit "$rc"
