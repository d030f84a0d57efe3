#!/usr/bin/env bash
# The Wayland test harness itself: sway comes up headless as nobody with the two outputs of
# its config, grim captures them at their sizes, and the virtual pointer moves the cursor.
source "$(dirname "$0")/lib.sh"

GREY=3F3F3F # sway's background where no window is

start_sway
[[ $(ps -o user= -p "$SWAY_PID") == "$SESSION_USER" ]] || fail "sway does not run as $SESSION_USER"
[[ $(sway_outputs) == $'HEADLESS-1 0 0 1280 720 1\nHEADLESS-2 1280 0 1280 720 1' ]] \
  || fail "the outputs are: $(sway_outputs)"

size() { identify -format '%wx%h' "$1"; }
screenshot "$WORK/all.png"
[[ $(size "$WORK/all.png") == 2560x720 ]] || fail "the whole layout is $(size "$WORK/all.png")"
for output in HEADLESS-1 HEADLESS-2; do
  SHOT_OUTPUT=$output screenshot "$WORK/$output.png"
  [[ $(size "$WORK/$output.png") == 1280x720 ]] || fail "$output is $(size "$WORK/$output.png")"
done
covered "$GREY" || fail "the empty desktop is not sway's grey"
[[ $(pixel 2559 719) == "$GREY" ]] || fail "the last pixel is $(pixel 2559 719)"

# near X Y: the cursor is drawn with its tip at (X, Y), whatever the cursor theme's hotspot.
near() {
  local box x y
  box=$(cursor_box)
  [[ $box =~ ^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$ ]] || return 1
  x=${BASH_REMATCH[1]} y=${BASH_REMATCH[2]}
  ((x <= $1 && $1 - x < 8 && y <= $2 && $2 - y < 8))
}
[[ -z $(cursor_box) ]] || fail "a cursor shows before there is a pointer: $(cursor_box)"
pointer abs 640 360 2560 720
near 640 360 || fail "the cursor is at $(cursor_box), not at 640,360"
pointer move 1280 100
near 1920 460 || fail "the cursor is at $(cursor_box), not at 1920,460"
[[ $(sway_msg -r -t get_seats | jq -r '.[0].devices[].type') == pointer ]] \
  || fail "the seat's devices: $(sway_msg -r -t get_seats)"
end_pointer
[[ -z $(cursor_box) ]] || fail "the cursor stayed after the pointer went"
echo "PASS: wayland harness"
