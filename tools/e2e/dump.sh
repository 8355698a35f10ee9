# Readers of the game's state dump (`pairvale --dump`), shared by the screenshot and window scripts.
# Each reads the dump's text on standard input and prints nothing when the thing is not there.

# The centre pixel "X Y" of the first pressable button whose node path ends with $1.
dump_button_pixel() {
  grep -o "{\"name\":\"[^\"]*\",\"path\":\"[^\"]*$1\",\"pixel\":\[[0-9-]*,[0-9-]*\]}" | head -1 |
    grep -o '\[[0-9-]*,[0-9-]*\]' | tr -d '[]' | tr ',' ' ' || true
}

# The pixels "X1 Y1 X2 Y2" of the first removable pair on the board.
dump_first_pair() {
  grep -o '"pairs":\[\[{"cell":\[[0-9]*,[0-9]*\],"pixel":\[[0-9]*,[0-9]*\]},{"cell":\[[0-9]*,[0-9]*\],"pixel":\[[0-9]*,[0-9]*\]}' |
    grep -o '"pixel":\[[0-9]*,[0-9]*\]' | tr -dc '0-9,\n' | tr ',\n' '  ' || true
}

# The pixels "X1 Y1 X2 Y2" of two tiles of different pictures, both in removable pairs (a wrong pair).
dump_wrong_pair() {
  local dump grid
  dump=$(cat)
  grid=$(grep -o '"grid":\[\[[-0-9,]*\]\(,\[[-0-9,]*\]\)*\]' <<< "$dump" | sed 's/"grid":\[\[//; s/\]\]$//; s/\],\[/;/g')
  grep -o '{"cell":\[[0-9]*,[0-9]*\],"pixel":\[[0-9]*,[0-9]*\]}' <<< "$dump" | tr -dc '0-9,\n' |
    awk -F, -v grid="$grid" '
      BEGIN {
        n = split(grid, rows, ";")
        for (r = 1; r <= n; ++r) { m = split(rows[r], v, ","); for (c = 1; c <= m; ++c) g[(r - 1) "," (c - 1)] = v[c] }
      }
      {
        kind = g[$1 "," $2]
        if (first == "") { first = $3 " " $4; k1 = kind } else if (kind != k1) { print first, $3, $4; exit }
      }' ||
    true
}
