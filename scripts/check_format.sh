#!/usr/bin/env bash
# Checks that the C++ files of the game, its tests, benchmarks, fuzz targets and tools are laid out as
# the committed .clang-format says, changing nothing: names each file that is not and fails.
# `--fix` rewrites them in place instead. Debian 12's clang-format (14): another version may lay out
# a few lines otherwise, so the check and the fix must use the same one.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
[[ ${1:-} == --fix ]] && fix=1

mapfile -d '' files < <(find src tests bench fuzz tools -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [[ $fix -eq 1 ]]; then
  clang-format -i --style=file "${files[@]}"
  exit 0
fi

# Sixteen files a call, as many calls at once as there are jobs.
mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "${JOBS:-$(nproc)}" sh -c \
  'for f; do clang-format --dry-run --Werror --style=file "$f" > /dev/null 2>&1 || echo "$f"; done' _ | sort)
if [[ ${#bad[@]} -gt 0 ]]; then
  printf '%s\n' "${bad[@]}"
  echo "check-format: ${#bad[@]} of ${#files[@]} files differ from .clang-format" \
    "(see them with clang-format --dry-run FILE; scripts/check_format.sh --fix rewrites them)" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files as .clang-format lays them out"
