#!/usr/bin/env bash
# Builds a configured folder from scratch and fails on any warning in its log: the compiler's, the
# linker's or CMake's. From scratch, so every object is compiled or taken from the compiler cache,
# which says its warnings again; none built earlier without its warnings being seen.
#   scripts/check_warnings.sh BUILD_DIR [JOBS]
set -uo pipefail
build=${1:?build folder}
jobs=${2:-$(nproc)}
log=$build/build.log
cmake --build "$build" --target clean > /dev/null 2>&1
if cmake --build "$build" -j "$jobs" > "$log" 2>&1; then built=1; else built=0; fi
n=$(grep -cE 'warning:|\[-Werror=' "$log")
if [[ $built = 0 || $n -gt 0 ]]; then
  grep -E -A6 'warning:|error:|FAILED:' "$log" | head -n 200
  echo "check-warnings: $n warnings, the build $([[ $built = 1 ]] && echo passed || echo failed) (log: $log)"
  exit 1
fi
echo "check-warnings: no warnings"
