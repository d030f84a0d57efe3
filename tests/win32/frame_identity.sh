#!/usr/bin/env bash
# A Windows frame is pixel for pixel the Linux one: frame_render (the saver
# window's path under Wine) against zomka-render, the same seed, size, scale,
# backdrop and number of ticks.
#   frame_identity.sh WINE_DIR FRAME_RENDER ZOMKA_RENDER
set -euo pipefail
wine_dir=$1 frame_render=$2 zomka_render=$3
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$here/wine_prefix.sh" settle "$wine_dir" # no Wine left from programs started without a display
failures=0
# size scale seed ticks backdrop ghost
while read -r size scale seed ticks backdrop ghost; do
  name="$size x$scale seed $seed, $ticks ticks, $backdrop, $ghost"
  render_args=(--size "$size" --scale "$scale" --seed "$seed" --ticks "$ticks" --backdrop "$backdrop")
  [[ $ghost == ghost ]] && render_args+=(--ghost)
  "$zomka_render" "${render_args[@]}" --out "$work/linux.png"
  convert "$work/linux.png" -depth 8 rgb:"$work/linux.rgb"
  "$here/wine_prefix.sh" run "$wine_dir" "$frame_render" "$size" "$scale" "$seed" "$ticks" "$backdrop" "$ghost" \
    > "$work/windows.rgb"
  if cmp -s "$work/linux.rgb" "$work/windows.rgb"; then
    echo "same: $name"
  else
    echo "DIFFERENT: $name ($(cmp "$work/linux.rgb" "$work/windows.rgb" 2>&1 | head -n1))" >&2
    failures=$((failures + 1))
  fi
done <<'CASES'
640x480 1 7 40 200,200,250 noghost
640x480 1 11 120 10,120,230 ghost
1280x960 2 3 60 200,200,250 noghost
1300x1000 2 5 25 0,0,0 ghost
CASES
((failures == 0))
