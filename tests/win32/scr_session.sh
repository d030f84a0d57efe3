#!/usr/bin/env bash
# zomka1.scr /s under Wine on an X server of its own, by the clock: the title
# lasts its 6.25 s; ticks below 20 ms catch up; at a tick a second it sleeps
# between ticks; a slow drift of the mouse leaves it running, a slow move ends
# it; a locked session, a remote one disconnected or a display switched off
# stops the ticks, and they go on without making up the ones missed once none
# holds; a display of another size is covered at its new size. Wine sends
# neither the lock nor the display's changes on its own: saver_poke does what
# Windows would.
#   scr_session.sh WINE_DIR SCR SAVER_POKE PICTURES_DIR CASE
wine_dir=$1 scr=$2 poke=$3 pictures=$4
here=$(dirname "$0")
ZOMKA1=$here/wine_prefix.sh
source "$here/../qt/e2e/lib.sh"

BACKDROP=C8C8FA
settings=$wine_dir/prefix/drive_c/users/$(whoami)/AppData/Roaming/zomka1
# "[ゾムカ君の行進スクリーンセーバー]" in Shift-JIS.
SECTION=$'[\x83\x5D\x83\x80\x83\x4A\x8C\x4E\x82\xCC\x8D\x73\x90\x69\x83\x58\x83\x4E\x83\x8A\x81\x5B\x83\x93\x83\x5A\x81\x5B\x83\x6F\x81\x5B]'

now_ms() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }

# tick_every MS: the saver's settings file with that tick.
tick_every() {
  mkdir -p "$settings"
  printf '%s\r\nHSCROLL=%s\r\n' "$SECTION" "$1" > "$settings/ZOMKA.INI"
}
trap 'rm -rf "$settings"; cleanup' EXIT

# The saver writes its count of ticks here once a second; Wine sees / as Z:.
export ZOMKA1_TICK_COUNTER="Z:${WORK//\//\\}\\ticks"
ticks() { sleep 1.2; cat "$WORK/ticks"; }

# poke COMMAND: saver_poke tells the saver's windows.
poke() { "$ZOMKA1" run "$wine_dir" "$poke" "$1" || fail "saver_poke $1 found no window of the saver, or failed"; }

# still WHILE: no tick in the next 3 s.
still() {
  local before
  before=$(ticks)
  sleep 3
  (($(ticks) <= before + 1)) || fail "the parade ticks while $1"
}

# marching AFTER: at 10 a second, from where it stood.
marching() {
  local before gone
  before=$(ticks)
  sleep 2
  gone=$(($(ticks) - before))
  ((gone >= 20 && gone <= 40)) || fail "$gone ticks in 3.2 s $1, at 10 a second"
}

start_saver() {
  start_app run "$wine_dir" "$scr" /s
  wait_covered "$BACKDROP" 30 || fail "the parade did not come up: $(cat "$WORK/app.log")"
  wait_changing 10 || fail "the parade does not march"
}

case $5 in
title)
  # From the title's picture showing at its place, centred on 640 x 480 at
  # 193, 178, to the parade's backdrop covering that place.
  start_x 640x480 -br
  "$ZOMKA1" settle "$wine_dir"
  convert "$pictures/title_picture.bmp" -crop 190x125+0+0 +repage "$WORK/title_part.png"
  start_app run "$wine_dir" "$scr" /s
  deadline=$((SECONDS + 20))
  until import -window root -crop 190x125+193+178 +repage "$WORK/now.png" &&
        [[ $(compare -metric AE "$WORK/now.png" "$WORK/title_part.png" null: 2>&1) == 0 ]]; do
    ((SECONDS < deadline)) || fail "the title does not show centred at 193, 178"
    sleep 0.02
  done
  shown=$(now_ms)
  until [[ $(pixel 200 190) == "$BACKDROP" ]]; do
    (($(now_ms) - shown < 20000)) || fail "the parade did not cover the title"
    sleep 0.02
  done
  lasted=$(($(now_ms) - shown))
  ((lasted >= 5750 && lasted <= 6750)) || fail "the title lasted $lasted ms, not 6250"
  echo "the title lasted $lasted ms"
  ;;
catch-up)
  # At 1 ms, most of a thousand ticks a second: Wine's timer wakes the saver
  # under a hundred times a second, and each wake-up runs the ticks due.
  start_x 640x480 -br
  "$ZOMKA1" settle "$wine_dir"
  tick_every 1
  start_saver
  before=$(ticks) since=$(now_ms)
  sleep 5
  after=$(ticks)
  rate=$(((after - before) * 1000 / ($(now_ms) - since)))
  # The count is written once a second: a read may be a second behind. Without
  # the catch-up it is under 80 a second; a loaded machine may halve the rest.
  ((rate >= 200 && rate <= 1200)) || fail "$rate ticks a second at 1 ms"
  echo "$rate ticks a second at 1 ms"
  ;;
pause)
  start_x 640x480 -br
  "$ZOMKA1" settle "$wine_dir"
  tick_every 100
  start_saver
  for change in "lock unlock" "remote-disconnect remote-connect"; do
    read -r away back <<< "$change"
    running=$(ticks)
    (($(ticks) > running)) || fail "the parade does not tick before '$away'"
    "$ZOMKA1" run "$wine_dir" "$poke" "$away" || fail "no window of the saver to tell '$away'"
    stopped=$(ticks)
    screenshot "$WORK/stopped.png"
    sleep 3
    (($(ticks) <= stopped + 1)) || fail "the parade ticks after '$away'"
    screenshot "$WORK/later.png"
    [[ $(compare -metric AE "$WORK/stopped.png" "$WORK/later.png" null: 2>&1 || true) == 0 ]] ||
      fail "the parade moved after '$away'"
    "$ZOMKA1" run "$wine_dir" "$poke" "$back" || fail "no window of the saver to tell '$back'"
    resumed=$(ticks)
    sleep 2
    gone=$(($(ticks) - resumed))
    # On at 10 a second, from where it stood.
    ((gone >= 20 && gone <= 40)) || fail "$gone ticks in 3.2 s after '$back', at 10 a second"
  done
  ;;
wake-ups)
  # At a tick a second the saver sleeps between ticks. Every wait of its
  # thread for Wine's server is a voluntary switch: about 40 a second when
  # the run's timer wakes it once a tick, over 500 when a timer is set to
  # fire at once (Windows makes that every 10 ms).
  start_x 640x480 -br
  "$ZOMKA1" settle "$wine_dir"
  tick_every 1000
  start_saver
  # wine_prefix.sh execs wine, which becomes the program: APP_PID is its process.
  switches() { sed -n 's/^voluntary_ctxt_switches:\s*//p' "/proc/$APP_PID/status"; }
  before=$(switches) since=$(now_ms)
  sleep 4
  rate=$((($(switches) - before) * 1000 / ($(now_ms) - since)))
  ((rate < 200)) || fail "the saver waits $rate times a second at a tick a second: a timer fires more often than due"
  echo "$rate waits a second at a tick a second"
  ;;
slow-moves)
  # What move ends the saver, timed as the saver sees its mouse messages come.
  start_x 640x480 -br
  "$ZOMKA1" settle "$wine_dir"
  bring_up() { xdotool mousemove --sync 300 300 && start_saver; }
  slow_moves 1 bring_up x_steps
  ;;
display-power)
  start_x 640x480 -br
  "$ZOMKA1" settle "$wine_dir"
  tick_every 100
  start_saver
  poke display-dimmed
  marching "with the display dimmed"
  poke display-off
  still "the display is off"
  poke display-on
  marching "after the display came on"
  ;;
off-and-locked)
  # Each alone keeps the parade still; it goes on only once both are over.
  start_x 640x480 -br
  "$ZOMKA1" settle "$wine_dir"
  tick_every 100
  start_saver
  poke display-off
  poke lock
  poke display-on
  still "the session is locked, the display on again"
  poke display-off
  poke unlock
  still "the display is off, the session unlocked"
  poke display-on
  marching "after both were over"
  ;;
display)
  # In a Wine desktop of its own, whose size Windows' display settings change.
  start_x 1280x960 -br
  "$ZOMKA1" settle "$wine_dir"
  desktop=(explorer /desktop=zomka1,640x480)
  start_app run "$wine_dir" "${desktop[@]}" "$scr" /s
  wait_covered "$BACKDROP" 30 640x480+0+0 || fail "the parade did not cover the desktop: $(cat "$WORK/app.log")"
  [[ $("$ZOMKA1" run "$wine_dir" "${desktop[@]}" "$poke" windows | tr -d '\r') == 640x480+0+0 ]] ||
    fail "the saver's window is not the desktop's 640 x 480"
  "$ZOMKA1" run "$wine_dir" "${desktop[@]}" "$poke" display 1024x768 || fail "the display did not change"
  windows=$("$ZOMKA1" run "$wine_dir" "${desktop[@]}" "$poke" windows | tr -d '\r')
  [[ $windows == 1024x768+0+0 ]] || fail "the saver's window is $windows, not the new 1024 x 768"
  wait_covered "$BACKDROP" 10 1024x768+0+0 || fail "the parade does not cover the new size"
  # Beyond the old width and a figure's: figures march into the new part.
  deadline=$((SECONDS + 20))
  until region_shot "$WORK/beyond.png" 324x768+700+0 &&
        [[ $(convert "$WORK/beyond.png" -alpha off -fill white +opaque "#$BACKDROP" -fill black -opaque "#$BACKDROP" \
              -format '%[fx:mean>0]' info:) == 1 ]]; do
    ((SECONDS < deadline)) || fail "no figure beyond the old width"
    sleep 0.3
  done
  ;;
*) fail "unknown case $5" ;;
esac
xdotool key space
wait_app_exit 20 || fail "a key did not end zomka1.scr"
echo "PASS: zomka1.scr $5"
