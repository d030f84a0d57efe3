#!/usr/bin/env bash
# The saver window on a real X server: saver_window.sh CASE
source "$(dirname "$0")/lib.sh"

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230

wait_saver() {
  wait_parade "$BACKDROP" 20 "" "${1:-normal}" || fail "no parade on #$BACKDROP: $(cat "$WORK/app.log")"
}

start_x 640x480 -br
write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
xdotool mousemove 300 300

case $1 in
backdrop)
  start_app --no-title
  wait_saver
  for corner in "0 0" "639 0" "0 479" "639 479"; do
    # a figure may lie on one corner; the backdrop shows on most of them
    [[ $(pixel $corner) == "$BACKDROP" ]] && hits=$((${hits:-0} + 1))
  done
  ((hits >= 3)) || fail "the corners do not show the backdrop"
  ;;
ghost)
  write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=0
  start_app --no-title
  wait_saver ghost
  ;;
key)
  start_app --no-title
  wait_saver
  [[ -n $(lock_files) ]] || fail "no lock file in $XDG_RUNTIME_DIR while the saver runs"
  xdotool key a
  wait_app_exit 3 || fail "a key did not end the saver"
  [[ $APP_STATUS == 0 ]] || fail "exit status $APP_STATUS"
  [[ -z $(lock_files) ]] || fail "the lock file stayed: $(lock_files)"
  wait_pixel 320 240 000000 3 || fail "the saver left something on the screen"
  ;;
click)
  start_app --no-title
  wait_saver
  xdotool click 3
  wait_app_exit 3 || fail "a click did not end the saver"
  ;;
movement)
  start_app --no-title
  wait_saver
  xdotool mousemove 300 300 && sleep 0.3
  xdotool mousemove 301 300 && sleep 0.3
  xdotool mousemove 301 301 && sleep 1
  app_running || fail "a one-pixel move ended the saver"
  xdotool mousemove 311 301
  wait_app_exit 3 || fail "a ten-pixel move did not end the saver"
  ;;
slow-move)
  # A deliberate slow move, a pixel at a time, 50 pixels a second: each step is within the
  # tolerance, a tenth of a second of them is not.
  start_app --no-title
  wait_saver
  xdotool mousemove 300 300 && sleep 0.3
  app_running || fail "placing the pointer ended the saver"
  xdotool $(for _ in {1..20}; do echo mousemove_relative 1 0 sleep 0.02; done)
  wait_app_exit 3 || fail "a slow move of 20 pixels did not end the saver"
  [[ $APP_STATUS == 0 ]] || fail "exit status $APP_STATUS"
  ;;
second-copy)
  # A second saver ends at once; the dialog is no second saver, and opens beside the first.
  start_app --no-title
  wait_saver
  first=$APP_PID
  for args in "" "/s"; do
    start=$SECONDS
    "$ZOMKA1" $args > "$WORK/second.log" 2>&1 || fail "a second copy failed: $(cat "$WORK/second.log")"
    ((SECONDS - start <= 2)) || fail "a second copy '$args' did not end at once"
  done
  "$ZOMKA1" /c > "$WORK/dialog.log" 2>&1 &
  dialog=$!
  timeout 10 xdotool search --sync --name 'せっていがめん' > /dev/null \
    || fail "no dialog beside the saver: $(cat "$WORK/dialog.log")"
  kill "$dialog"
  kill -0 "$first" || fail "the first copy ended"
  wait_parade "$BACKDROP" 10 || fail "the first copy's parade went away"
  ;;
signal-*)
  # Stopped by a host or a shell, the saver gives the pointer back and dies of the signal it was
  # sent, as they expect of a program they stop.
  signal=${1#signal-}
  start_app_watched --no-title
  wait_saver
  xdotool mousemove 301 300
  [[ $("$CURSOR_PROBE") == hidden ]] || fail "the pointer shows over the saver"
  [[ -n $(lock_files) ]] || fail "no lock file in $XDG_RUNTIME_DIR while the saver runs"
  kill -"$signal" "$APP_PID"
  wait_app_exit 2 || fail "SIG$signal did not end the saver"
  [[ $APP_END == "signal $(kill -l "$signal")" ]] || fail "SIG$signal ended the saver with $APP_END"
  [[ $("$CURSOR_PROBE") == shown ]] || fail "the pointer did not come back"
  [[ -z $(lock_files) ]] || fail "the lock file stayed after SIG$signal: $(lock_files)"
  ;;
cursor)
  [[ $("$CURSOR_PROBE") == shown ]] || fail "the pointer is hidden before the saver starts"
  start_app --no-title
  wait_saver
  xdotool mousemove 301 300
  [[ $("$CURSOR_PROBE") == hidden ]] || fail "the pointer shows over the saver"
  xdotool key space
  wait_app_exit 3 || fail "a key did not end the saver"
  [[ $("$CURSOR_PROBE") == shown ]] || fail "the pointer did not come back"
  ;;
*) fail "unknown case $1" ;;
esac
echo "PASS: saver window $1"
