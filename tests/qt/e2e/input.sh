#!/usr/bin/env bash
# The standalone saver's hold on input and on the screen, against other X
# clients and signal storms, and the slow moves that end it or do not, at
# scales 1 and 2: input.sh CASE
source "$(dirname "$0")/lib.sh"

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230
SURROUND=0000FF # the title picture's edge; its top-left corner lies at (193, 178) on 640x480

now_ms() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }

wait_title() { wait_pixel 193 178 "$SURROUND" 10 || fail "no title: $(cat "$WORK/app.log")"; }
wait_saver() { wait_parade "$BACKDROP" 20 || fail "the saver did not cover the screen: $(cat "$WORK/app.log")"; }

# other MODE ARGS...: another X client of ours in the background, once it says it is ready; what
# it says goes to $WORK/other.log, or to $WORK/$OTHER_LOG.log.
other() {
  local log=$WORK/${OTHER_LOG:-other}.log
  "$OTHER_CLIENT" "$@" > "$log" 2>&1 &
  OTHER_PID=$!
  local deadline=$((SECONDS + 10))
  until [[ -s $log ]]; do
    kill -0 "$OTHER_PID" 2>/dev/null || fail "other_client $* failed"
    ((SECONDS < deadline)) || fail "other_client $* is not ready"
    sleep 0.05
  done
}

# covered_at_8_bits COLOUR: as covered, for a screen of fewer bits, read back 8 bits a channel.
covered_at_8_bits() {
  screenshot "$WORK/shot.png"
  local share
  share=$(convert "$WORK/shot.png" -depth 8 -alpha off -fill black +opaque "#$1" -fill white -opaque "#$1" \
    -format '%[fx:mean]' info:)
  awk -v s="$share" 'BEGIN { exit !(s > 0.5) }'
}

# refused LINE: the program ended with status 1 and exactly that one line on stderr.
refused() {
  wait_app_exit 15 || fail "the program did not end"
  [[ $APP_STATUS == 1 ]] || fail "exit status $APP_STATUS, output: $(cat "$WORK/app.log")"
  [[ $(cat "$WORK/app.log") == "$1" ]] || fail "stderr was: $(cat "$WORK/app.log")"
}

case $1 in
depth-*) start_x 640x480 -screen 0 "640x480x${1#depth-}" ;; # the last screen given is the one
slow-moves-2) start_x 1280x960 ;; # room for 640 x 480 pixels of 2 x 2
*) start_x 640x480 ;;
esac
write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
xdotool mousemove 300 300

case $1 in
signal-storm)
  # The first storm hits the running parade, the others the title; every one ends the program,
  # by one of the signals.
  after=0 flood=0
  for run in $(seq 20); do
    if ((run == 1)); then start_app_watched --no-title && wait_saver; else start_app_watched && wait_title; fi
    started=$(now_ms)
    "$SIGNAL_FLOOD" "$APP_PID" 100000
    flooded=$(now_ms)
    wait_app_exit 5 || fail "run $run: the saver outlived a storm of stop signals by 5 s"
    [[ $APP_END =~ ^signal\ (1|2|15)$ ]] || fail "run $run: the storm ended the saver with $APP_END"
    ended=$(now_ms)
    ((flooded - started > flood)) && flood=$((flooded - started))
    ((ended - flooded > after)) && after=$((ended - flooded))
  done
  echo "longest storm: $flood ms; longest wait for the end after one: $after ms"
  ;;
grab-keyboard | grab-pointer)
  other grab "${1#grab-}"
  start_app
  refused "zomka1: another program holds the ${1#grab-}; not covering the screen."
  covered "$BACKDROP" && fail "the saver covered the screen"
  ;;
grab-in-a-host)
  # In a host's window the host owns input: a grab held elsewhere is none of the saver's business.
  other grab keyboard
  OTHER_LOG=host other cover 0 0 640 480 000000
  XSCREENSAVER_WINDOW=$(cat "$WORK/host.log") start_app --no-title
  wait_parade "$BACKDROP" 20 || fail "no parade in the host's window: $(cat "$WORK/app.log")"
  [[ ! -s $WORK/app.log ]] || fail "output: $(cat "$WORK/app.log")"
  ;;
grab-released)
  # A grab given up within the retries is taken; the saver runs as usual.
  other grab keyboard 1
  start_app --no-title
  wait_saver
  xdotool key a
  wait_app_exit 5 || fail "a key did not end the saver"
  ;;
covered-again)
  start_app --no-title
  wait_saver
  other cover 100 100 200 200 FF0000
  deadline=$((SECONDS + 10))
  until covered "$BACKDROP" 100x100+150+150; do # the other window's red gone from under it
    ((SECONDS < deadline)) || fail "a window mapped over the saver stayed on top"
    sleep 0.2
  done
  app_running || fail "the saver ended"
  ;;
handover-key)
  # Stopped as the title ends, a key pressed meanwhile still ends the program once it goes on:
  # on the press, while the key is still held down (no repeats, which would release it).
  xset r off
  start_app
  wait_title
  sleep 5
  kill -STOP "$APP_PID"
  xdotool keydown a
  sleep 1.5
  kill -CONT "$APP_PID"
  wait_app_exit 5 || fail "the key pressed at the hand-over did not end the program while held"
  xdotool keyup a
  [[ $APP_STATUS == 0 ]] || fail "exit status $APP_STATUS"
  ;;
title-pointer)
  # Off the card the pointer stays hidden, and clicks and wheel turns reach no other window.
  other record 0 0 100 100
  start_app
  wait_title
  xdotool mousemove 50 50 && sleep 0.3
  [[ $("$CURSOR_PROBE") == hidden ]] || fail "the pointer shows outside the title"
  for button in 1 3 4 5 6 7; do xdotool click $button; done
  xdotool mousemove 320 240 && sleep 0.5
  app_running || fail "the mouse ended the program during the title"
  [[ $(pixel 193 178) == "$SURROUND" ]] || fail "the mouse closed the title"
  [[ $(grep -c button "$WORK/other.log") == 0 ]] || fail "clicks reached another window: $(cat "$WORK/other.log")"
  ;;
wheel-4 | wheel-5 | wheel-6 | wheel-7)
  start_app --no-title
  wait_saver
  xdotool click "${1#wheel-}"
  wait_app_exit 5 || fail "wheel button ${1#wheel-} did not end the saver"
  [[ $APP_STATUS == 0 ]] || fail "exit status $APP_STATUS"
  ;;
depth-8)
  # Qt cannot paint at 8 bits per pixel: a black screen would hide the desk and show nothing.
  start_app
  refused "zomka1: the screen has 8 bits per pixel; the saver needs at least 16."
  ;;
depth-16)
  start_app --no-title
  deadline=$((SECONDS + 20))
  until covered_at_8_bits 0879E6; do # 10,120,230 in 5-6-5, as the screen reads back
    app_running || fail "the saver ended: $(cat "$WORK/app.log")"
    ((SECONDS < deadline)) || fail "the saver did not cover a 16-bit screen"
    sleep 0.2
  done
  xdotool key a
  wait_app_exit 5 || fail "a key did not end the saver"
  [[ ! -s $WORK/app.log ]] || fail "output on a 16-bit screen: $(head -c 500 "$WORK/app.log")"
  ;;
input-only-host)
  other input-only
  XSCREENSAVER_WINDOW=$(cat "$WORK/other.log") start_app
  refused "zomka1: XSCREENSAVER_WINDOW names an input-only window ($(cat "$WORK/other.log")), which cannot be drawn in."
  ;;
slow-moves-1 | slow-moves-2)
  # Scale 2 from the desktop's DPI. (On X the saver turns Qt's own scaling off: the window's
  # coordinates are the screen's at either scale. Wayland's scaled outputs are in saver.sh.)
  scale=${1#slow-moves-}
  ((scale == 1)) || echo "Xft.dpi: 192" | xrdb -merge
  bring_up() {
    xdotool mousemove --sync 300 300
    start_app --no-title
    if ((scale == 1)); then wait_saver; else parade_crisp 1280x960+0+0 2; fi
  }
  slow_moves "$scale" bring_up x_steps
  ;;
offscreen | minimal)
  QT_QPA_PLATFORM=$1 start_app
  refused "zomka1: the Qt platform \"$1\" shows no windows; the saver needs a display."
  QT_QPA_PLATFORM=$1 start_app /c # the dialog may still run there
  sleep 2
  app_running || fail "the dialog did not run on $1: $(cat "$WORK/app.log")"
  ;;
*) fail "unknown case $1" ;;
esac
echo "PASS: input $1"
