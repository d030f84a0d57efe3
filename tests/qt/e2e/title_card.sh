#!/usr/bin/env bash
# The title card on a real X server: title_card.sh CASE
source "$(dirname "$0")/lib.sh"

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230
SURROUND=0000FF # the title picture's edge
# The title's rectangle, centred on 640x480: (640 - 255) / 2 and (480 - 125) / 2, halves rounded up.
LEFT=193 TOP=178 RIGHT=$((193 + 254)) BOTTOM=$((178 + 124))

now_ms() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }
elapsed_ms() { echo $(($(now_ms) - START_MS)); }

start_title() {
  START_MS=$(now_ms)
  start_app
}

# shows_title SHOT: the title picture's edge lies on all four corners of the title's rectangle.
shows_title() {
  local corner colour
  for corner in "$LEFT+$TOP" "$RIGHT+$TOP" "$LEFT+$BOTTOM" "$RIGHT+$BOTTOM"; do
    colour=$(convert "$1" -crop "1x1+$corner" -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p')
    [[ ${colour^^} == "$SURROUND" ]] || return 1
  done
}

title_up() { screenshot "$WORK/now.png" && shows_title "$WORK/now.png"; }

wait_title() {
  local deadline=$((SECONDS + 5))
  until title_up; do
    app_running || fail "zomka1 ended early: $(cat "$WORK/app.log")"
    ((SECONDS < deadline)) || fail "the title did not come up at ($LEFT, $TOP)"
    sleep 0.05
  done
}

without_title() { convert "$1" -fill black -draw "rectangle $LEFT,$TOP $RIGHT,$BOTTOM" "$2"; }

# changed_outside SHOT: how many pixels outside the title's rectangle differ from the untouched screen.
changed_outside() {
  without_title "$1" "$WORK/masked.png"
  compare -metric AE "$WORK/untouched-masked.png" "$WORK/masked.png" null: 2>&1 || true
}

start_x 640x480 # the root weave shows any window drawn over it, even a black one
write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
xdotool mousemove 10 10 # off the title: keys reach it only through its grab
screenshot "$WORK/untouched.png"
without_title "$WORK/untouched.png" "$WORK/untouched-masked.png"

case $1 in
only-its-rectangle)
  start_title
  wait_title
  shots=0
  while (($(elapsed_ms) < 5000)); do
    screenshot "$WORK/during.png"
    shows_title "$WORK/during.png" || fail "the title went away early"
    changed=$(changed_outside "$WORK/during.png")
    [[ $changed == 0 ]] || fail "$changed pixels changed outside the title at $(elapsed_ms) ms"
    shots=$((shots + 1))
    sleep 0.3
  done
  ((shots >= 3)) || fail "only $shots screenshots during the title"
  ;;
saver-follows)
  parade_reference 640x480 "$BACKDROP" normal # ready before the title ends
  parade_reference 640x480 "$BACKDROP" ghost
  start_title
  wait_title
  until screenshot "$WORK/now.png" && parade_shown "$WORK/now.png" 640x480 "$BACKDROP" normal 2> "$WORK/why"; do
    app_running || fail "zomka1 ended early: $(cat "$WORK/app.log")"
    (($(elapsed_ms) < 9000)) || fail "no parade 9 s after the start: $(cat "$WORK/why")"
    sleep 0.1
  done
  at=$(elapsed_ms)
  ((at >= 5500)) || fail "the saver came up after only $at ms"
  wait_parade "$BACKDROP" 15 || fail "the parade does not march: $(cat "$WORK/app.log")"
  ;;
none)
  # --no-title: the parade comes without the card ever showing.
  parade_reference 640x480 "$BACKDROP" normal
  parade_reference 640x480 "$BACKDROP" ghost
  start_app --no-title
  deadline=$((SECONDS + 20))
  until screenshot "$WORK/now.png" && parade_shown "$WORK/now.png" 640x480 "$BACKDROP" normal 2> "$WORK/why"; do
    ! shows_title "$WORK/now.png" || fail "the title card showed"
    app_running || fail "zomka1 ended early: $(cat "$WORK/app.log")"
    ((SECONDS < deadline)) || fail "no parade: $(cat "$WORK/why")"
    sleep 0.1
  done
  wait_parade "$BACKDROP" 15 || fail "the parade does not march: $(cat "$WORK/app.log")"
  ;;
key)
  start_title
  wait_title
  sleep 0.5
  # Another program takes the focus: the key still belongs to the title.
  xdotool windowfocus "$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')"
  xdotool key a
  wait_app_exit 3 || fail "a key during the title did not end the program"
  [[ $APP_STATUS == 0 ]] || fail "exit status $APP_STATUS"
  screenshot "$WORK/after.png"
  changed=$(compare -metric AE "$WORK/untouched.png" "$WORK/after.png" null: 2>&1 || true)
  [[ $changed == 0 ]] || fail "$changed pixels left changed on the screen"
  ;;
mouse)
  start_title
  wait_title
  xdotool mousemove 320 240 && sleep 0.2
  [[ $("$CURSOR_PROBE") == hidden ]] || fail "the pointer shows over the title"
  xdotool click 1 && xdotool click 3
  xdotool mousemove 330 250 && xdotool mousemove 100 400 && xdotool click 1
  xdotool mousemove 320 240 && sleep 0.5
  app_running || fail "the mouse ended the program during the title"
  title_up || fail "the mouse closed the title"
  [[ $("$CURSOR_PROBE") == hidden ]] || fail "the mouse brought the pointer back"
  wait_parade "$BACKDROP" 15 || fail "no saver after the title: $(cat "$WORK/app.log")"
  [[ $("$CURSOR_PROBE") == hidden ]] || fail "the pointer shows over the saver"
  ;;
*) fail "unknown case $1" ;;
esac
echo "PASS: title card $1"
