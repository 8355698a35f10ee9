#!/usr/bin/env bash
# The same seed deals the same board with GNU's and LLVM's standard library: `pairvale-cli fill` of
# two builds compared over a table of modes, levels and seeds (with ice, stones and sliding among them).
#   tests/same_boards.sh GNU_CLI LLVM_CLI
set -euo pipefail
gnu=${1:?pairvale-cli of the GNU build}
llvm=${2:?pairvale-cli of the LLVM build}

# mode level seed
cases=(
  "0 1 1" "0 1 7" "0 2 3" "0 5 11" "0 9 2" "0 14 5" "0 20 8" "0 33 13" "0 48 4" "0 60 21"
  "1 1 1" "1 3 9" "1 10 6" "1 25 17" "1 40 3" "1 77 12" "1 120 30"
  "2 1 2" "2 4 5" "2 8 14" "2 12 7" "2 16 19" "2 20 1" "2 24 26"
)
differ=0
for c in "${cases[@]}"; do
  read -r mode level seed <<< "$c"
  a=$("$gnu" fill --mode "$mode" --level "$level" --seed "$seed")
  b=$("$llvm" fill --mode "$mode" --level "$level" --seed "$seed")
  [[ -n "$a" ]] || { echo "same boards: no board for mode $mode level $level seed $seed"; exit 1; }
  if [[ "$a" != "$b" ]]; then
    echo "same boards: mode $mode level $level seed $seed deals differently"
    differ=$((differ + 1))
  fi
done
[[ $differ -eq 0 ]] || { echo "same boards: $differ of ${#cases[@]} boards differ"; exit 1; }
echo "same boards: ${#cases[@]} of ${#cases[@]} boards alike in both builds"
