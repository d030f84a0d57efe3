#!/usr/bin/env bash
# zomka1.scr /s under Wine on an X server of its own: one window, named as
# the saver, over the whole screen; a key ends it.
#   scr_saver.sh WINE_DIR SCR   (WINE_DIR as wine_prefix.sh takes it)
wine_dir=$1 scr=$2
here=$(dirname "$0")
ZOMKA1=$here/wine_prefix.sh
source "$here/../e2e/lib.sh"

start_x 640x480
start_app run "$wine_dir" "$scr" /s

window=""
deadline=$((SECONDS + 30))
until window=$(xdotool search --name "ゾムカ君の行進" 2>/dev/null | head -n1) && [[ -n $window ]]; do
  app_running || fail "zomka1.scr ended before it showed a window: $(cat "$WORK/app.log")"
  ((SECONDS < deadline)) || fail "no window named ゾムカ君の行進"
  sleep 0.2
done
geometry=$(xdotool getwindowgeometry --shell "$window")
grep -qx 'X=0' <<< "$geometry" && grep -qx 'Y=0' <<< "$geometry" &&
  grep -qx 'WIDTH=640' <<< "$geometry" && grep -qx 'HEIGHT=480' <<< "$geometry" ||
  fail "the window does not cover the screen: $geometry"

xdotool key space
wait_app_exit 20 || fail "a key did not end zomka1.scr"
[[ $APP_STATUS -eq 0 ]] || fail "zomka1.scr ended with status $APP_STATUS"
