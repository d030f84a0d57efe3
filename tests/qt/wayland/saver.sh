#!/usr/bin/env bash
# The saver on headless sway, natively (no X server in reach): saver.sh CASE
source "$(dirname "$0")/lib.sh"

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230
OUTPUT_REGIONS=(1280x720+0+0 1280x720+1280+0)

wait_saver() {
  local output
  for output in HEADLESS-1 HEADLESS-2; do
    SHOT_OUTPUT=$output wait_covered "$BACKDROP" 20 \
      || fail "the saver did not cover $output in #$BACKDROP: $(cat "$WORK/app.log")"
  done
}

# Figures marching on each output, not just the backdrop.
wait_marching() {
  local region
  for region in "${OUTPUT_REGIONS[@]}"; do
    wait_parade "$BACKDROP" 20 "$region" || fail "no parade marching at $region"
  done
}

# The saver's windows, "X Y W H" of each full-screen one.
full_screen_windows() { sway_windows | awk '$6 == 1 { print $2, $3, $4, $5 }'; }

hotplug=""
settings=(HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1)
case $1 in
scale2 | slow-moves) start_sway "output HEADLESS-2 resolution 2560x1440 scale 2" ;;
scale2-small) start_sway "output HEADLESS-2 scale 2" ;;
exposure)
  start_sway
  sway_msg output HEADLESS-2 disable > /dev/null # one form, one tick counter
  settings[0]=HSCROLL=100
  SESSION_ENV+=(ZOMKA1_TICK_COUNTER="$SESSION_HOME/ticks")
  ;;
*) start_sway ;;
esac
write_settings "${settings[@]}"
if [[ $1 == cover-key ]]; then
  start_test_window
  start_app
else
  start_app --no-title # the others are about the parade
fi

case $1 in
cover-key)
  # the title first, in the middle of the first output, black around it over a window beneath
  # (sway paints black beneath a full-screen window); then a parade on each
  why=$(SHOT_OUTPUT=HEADLESS-1 wait_centred_title 10 2>&1) || fail "no title card in the middle of HEADLESS-1: $why"
  around_title "$WORK/title.png" 000000
  wait_marching
  [[ $(full_screen_windows) == $'0 0 1280 720\n1280 0 1280 720' ]] \
    || fail "not one full-screen window per output: $(sway_windows)"
  # natively: Qt's Wayland platform loaded, not its X one, and no X server about
  maps=$(cat "/proc/$APP_PID/maps")
  [[ $maps == *libqwayland-generic.so* && $maps != *libqxcb.so* ]] || fail "not on Qt's Wayland platform"
  ! tr '\0' '\n' < "/proc/$APP_PID/environ" | grep -q '^DISPLAY=' || fail "the saver has a DISPLAY"
  ! pgrep -x Xwayland > /dev/null || fail "an X server runs"
  key a
  wait_app_exit 3 || fail "a key did not end the saver"
  [[ $APP_STATUS == 0 ]] || fail "exit status $APP_STATUS"
  [[ ! -s $WORK/app.log ]] || fail "the saver complained: $(cat "$WORK/app.log")"
  covered 3F3F3F || fail "the saver left something on the screen"
  ;;
hidden-pointer)
  wait_saver
  pointer abs 700 300 2560 720 && sleep 0.5
  app_running || fail "placing the pointer ended the saver"
  # sway's arrow is shaded in greys no figure and no backdrop has
  region_shot "$WORK/under-pointer.png" 48x48+690+290
  [[ $(foreign_pixels "$WORK/under-pointer.png" "$BACKDROP") == 0 ]] \
    || fail "the pointer shows over the saver: $(foreign_pixels "$WORK/under-pointer.png" "$BACKDROP") shaded pixels"
  ;;
movement)
  wait_saver
  pointer abs 640 360 2560 720 && sleep 0.3
  pointer move 1 0 && sleep 0.3
  pointer move 0 1 && sleep 1
  app_running || fail "a one-pixel move ended the saver"
  pointer move 10 0
  wait_app_exit 3 || fail "a ten-pixel move did not end the saver"
  ;;
click)
  wait_saver
  pointer abs 1920 360 2560 720 && sleep 0.3
  app_running || fail "placing the pointer ended the saver"
  pointer button right
  wait_app_exit 3 || fail "a click on the second output did not end the saver"
  ;;
wheel)
  wait_saver
  pointer abs 640 360 2560 720 && sleep 0.3
  app_running || fail "placing the pointer ended the saver"
  pointer wheel 1
  wait_app_exit 3 || fail "a turn of the wheel did not end the saver"
  ;;
scale2)
  # HEADLESS-2 is 2560x1440 at scale 2: 1280x720 logical, drawn in 2x2 blocks of the
  # marcher's own colours, at the output's full resolution
  wait_saver
  [[ $(full_screen_windows) == $'0 0 1280 720\n1280 0 1280 720' ]] \
    || fail "not one full-screen window per output: $(sway_windows)"
  wait_parade "$BACKDROP" 20 1280x720+1280+0 || fail "no parade on the output at scale 2"
  SHOT_OUTPUT=HEADLESS-2 screenshot "$WORK/scaled.png"
  [[ $(identify -format '%wx%h' "$WORK/scaled.png") == 2560x1440 ]] || fail "HEADLESS-2 is not captured at 2560x1440"
  [[ $(foreign_pixels "$WORK/scaled.png" "$BACKDROP") == 0 ]] || fail "blurred: colours the marcher has not"
  convert "$WORK/scaled.png" -sample 50% -sample 200% "$WORK/blocks.png"
  blocks=$(compare -metric AE "$WORK/scaled.png" "$WORK/blocks.png" null: 2>&1 || true)
  [[ $blocks == 0 ]] || fail "$blocks pixels are not in 2x2 blocks"
  ;;
scale2-small)
  # HEADLESS-2 is 1280x720 at scale 2: in blocks of 2x2 the parade would march over 640x360
  # pixels, less than the original's 640x480 screen; so it is drawn pixel for pixel
  SHOT_OUTPUT=HEADLESS-2 wait_covered "$BACKDROP" 20 || fail "the saver did not cover HEADLESS-2"
  sleep 1
  SHOT_OUTPUT=HEADLESS-2 screenshot "$WORK/small.png"
  [[ $(identify -format '%wx%h' "$WORK/small.png") == 1280x720 ]] || fail "HEADLESS-2 is not captured at 1280x720"
  [[ $(foreign_pixels "$WORK/small.png" "$BACKDROP") == 0 ]] || fail "blurred: colours the marcher has not"
  convert "$WORK/small.png" -sample 50% -sample 200% "$WORK/blocks.png"
  blocks=$(compare -metric AE "$WORK/small.png" "$WORK/blocks.png" null: 2>&1 || true)
  ((blocks > 1000)) || fail "the figures are drawn in 2x2 blocks ($blocks pixels differ from that)"
  ;;
slow-moves)
  # On HEADLESS-1 at scale 1, then on HEADLESS-2 at 2, where the window's coordinates are half
  # the output's pixels. sway moves the pointer in the layout's units, the outputs' logical pixels.
  wait_saver
  key a
  wait_app_exit 3 || fail "a key did not end the saver"
  for output in "640 1" "1920 2"; do
    read -r centre scale <<< "$output"
    bring_up() {
      pointer abs "$centre" 360 2560 720
      start_app --no-title
      wait_saver
    }
    layout_steps() {
      local k dx dy
      dx=$(awk -v d="$1" -v s="$scale" 'BEGIN { print d / s }') dy=$(awk -v d="$2" -v s="$scale" 'BEGIN { print d / s }')
      for ((k = 0; k < $4; k++)); do pointer move "$dx" "$dy" && pointer sleep "$3"; done
    }
    slow_moves "$scale" bring_up layout_steps
  done
  ;;
exposure)
  # another workspace over the saver: no frame callbacks, so the window is not exposed and
  # the parade stands still; shown again, it marches on at its own pace
  ticks() { cat "$SESSION_HOME/ticks"; }
  SHOT_OUTPUT=HEADLESS-1 wait_covered "$BACKDROP" 20 || fail "no saver: $(cat "$WORK/app.log")"
  sleep 1.5
  (($(ticks) > 5)) || fail "the saver does not tick: $(ticks)"
  sway_msg workspace 9 > /dev/null
  sleep 1.5
  hidden=$(ticks)
  sleep 3
  (($(ticks) - hidden <= 2)) || fail "$(($(ticks) - hidden)) ticks while nothing showed"
  sway_msg workspace 1 > /dev/null
  sleep 0.5
  shown=$(ticks)
  sleep 3
  gone=$(($(ticks) - shown))
  ((gone >= 15 && gone <= 40)) || fail "$gone ticks in the 3 s after showing again, at 10 a second"
  app_running || fail "the workspace change ended the saver"
  ;;
hotplug)
  # an output added while the saver runs gets a parade of its own
  wait_saver
  sway_msg create_output > /dev/null
  deadline=$((SECONDS + 10))
  until [[ $(sway_outputs | wc -l) == 3 ]]; do
    ((SECONDS < deadline)) || fail "sway made no third output"
    sleep 0.1
  done
  read -r name x y w h _ <<< "$(sway_outputs | tail -n1)"
  SHOT_OUTPUT=$name wait_covered "$BACKDROP" 10 || fail "the new output $name is not covered"
  wait_parade "$BACKDROP" 20 "${w}x$h+$x+$y" || fail "no parade on the new output $name"
  ;;
*) fail "unknown case $1" ;;
esac
echo "PASS: wayland saver $1"
