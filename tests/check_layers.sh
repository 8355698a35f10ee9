#!/usr/bin/env bash
# Fails when a layer includes one above it, or when SDL leaks out of the front end.
set -u
src=${1:?source folder}
order=(platform persistence board levels play services screens)
rank() { local i; for i in "${!order[@]}"; do [[ ${order[$i]} == "$1" ]] && { echo "$i"; return; }; done; echo -1; }
bad=0
for layer in "${order[@]}"; do
  [[ -d "$src/$layer" ]] || continue
  r=$(rank "$layer")
  while IFS= read -r line; do
    file=${line%%:*}
    inc=$(sed -E 's/.*#include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$line")
    case "$inc" in backend|app) echo "layer fault: $line"; bad=1; continue;; esac
    ir=$(rank "$inc")
    if (( ir > r )); then echo "layer fault: $line"; bad=1; fi
  done < <(grep -rnE '#include[[:space:]]*"[a-z]+/' "$src/$layer" || true)
  if grep -rnE '#include[[:space:]]*[<"]SDL' "$src/$layer"; then echo "SDL outside the front end in $layer"; bad=1; fi
done
[[ $bad -eq 0 ]] && echo "layers ok"
exit $bad
