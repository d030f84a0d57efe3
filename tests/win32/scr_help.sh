#!/usr/bin/env bash
# The help window under Wine on an X server of its own, opened for an owner
# window of a host of ours: one window named ゾムカ君の行進 ヘルプ, in front,
# at its size, showing the help text in a font that has its glyphs; it goes
# on Escape (the owner stays), and when its owner is hidden or destroyed.
#   scr_help.sh WINE_DIR HELP_HOST
# HELP_SHOT=FILE keeps a screenshot of the window.
wine_dir=$1 help_host=$2
here=$(dirname "$0")
ZOMKA1=$here/wine_prefix.sh
source "$here/../qt/e2e/lib.sh"

CAPTION='ゾムカ君の行進 ヘルプ'

help_windows() { xdotool search --onlyvisible --name "^$CAPTION\$" 2>/dev/null || true; }

start_x 640x480
"$ZOMKA1" settle "$wine_dir" # Wine starts again, on this X server

for action in none hide destroy; do
  start_app run "$wine_dir" "$help_host" "$action"
  deadline=$((SECONDS + 30))
  until grep -q '^ready' "$WORK/app.log" 2>/dev/null && [[ -n $(help_windows) ]]; do
    app_running || fail "help_host $action ended early: $(cat "$WORK/app.log")"
    ((SECONDS < deadline)) || fail "no window named $CAPTION: $(cat "$WORK/app.log")"
    sleep 0.2
  done
  log=$(tr -d '\r' < "$WORK/app.log")
  grep -qx refused <<< "$log" || fail "a command other than HELP_INDEX was not refused: $log"
  grep -qx 'windows 1' <<< "$log" || fail "a second call did not raise the same window: $log"
  grep -qx 'rect 24,24 480x400' <<< "$log" || fail "the help window is not 480 x 400 by its owner's corner: $log"
  grep -qx 'first 【ゾムカ君の行進 スクリーンセーバー】' <<< "$log" || fail "the help text does not start with its heading: $log"
  grep -Eqx 'glyphs missing 0 of [0-9]{3,}' <<< "$log" || fail "the font lacks glyphs of the help text: $log"
  [[ $(help_windows | wc -l) -eq 1 ]] || fail "not one window named $CAPTION"

  if [[ $action == none ]]; then
    # Text on white, in front of the grey owner: the window's inside is white with dark text.
    sleep 0.5
    screenshot "$WORK/help.png"
    [[ -n ${HELP_SHOT:-} ]] && cp "$WORK/help.png" "$HELP_SHOT"
    region "$WORK/help.png" 440x300+34+70 "$WORK/text.png"
    white=$(convert "$WORK/text.png" -alpha off -fill black +opaque white -format '%[fx:mean]' info:)
    awk -v s="$white" 'BEGIN { exit !(s > 0.6 && s < 0.99) }' ||
      fail "the help window does not show text on white: $white of it is white"
    xdotool key Escape
  else
    xdotool mousemove 600 460 click 1 # on the owner, beside the help window
  fi
  wait_app_exit 20 || fail "help_host $action: the help window did not go: $(cat "$WORK/app.log")"
  log=$(tr -d '\r' < "$WORK/app.log")
  [[ $APP_STATUS -eq 0 ]] && grep -qx 'help gone' <<< "$log" || fail "help_host $action ended with $APP_STATUS: $log"
  [[ -z $(help_windows) ]] || fail "a window named $CAPTION is left after $action"
  if [[ $action == none ]]; then
    grep -qx 'owner there' <<< "$log" || fail "Escape took the owner with the help: $log"
  else
    grep -qx 'owner gone' <<< "$log" || fail "the owner did not go on a click: $log"
  fi
  "$ZOMKA1" settle "$wine_dir"
done
echo "PASS: the help window"
