#!/usr/bin/env bash
# The saver while the X server has powered its monitor down: dark_screen.sh LEVEL (off, standby),
# on a real Xorg with DPMS. No tick while it is dark and at most one wake-up a second; once it is
# lit again the parade goes on.
source "$(dirname "$0")/lib.sh"

SKIP=77 # ctest reads this status as "skipped"
HSCROLL=150
DARK_SECONDS=12
COUNTER=$WORK/ticks

ticks() { cat "$COUNTER" 2> /dev/null || echo 0; }

# wait_ticks N SECONDS: true once the counter has reached N.
wait_ticks() {
  local deadline=$((SECONDS + $2))
  until (($(ticks) >= $1)); do
    app_running || fail "zomka1 ended: $(cat "$WORK/app.log")"
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

if ! start_xorg_dpms 640x480 2> "$WORK/xorg.why"; then
  echo "SKIP: Xorg with a DPMS monitor cannot start here: $(cat "$WORK/xorg.why")"
  exit $SKIP
fi
write_settings HSCROLL=$HSCROLL uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
ZOMKA1_TICK_COUNTER=$COUNTER start_app --no-title
wait_ticks 10 20 || fail "the parade did not start: $(cat "$WORK/app.log")"

xset dpms force "$1"
xset q | grep -qi "Monitor is.* $1" || fail "the server did not power the monitor down: $(xset q | tail -n 2)"
sleep 3 # the saver asks once a second; the counter is written once a second
dark_ticks=$(ticks) dark_wakeups=$(wakeups "$APP_PID")
sleep $DARK_SECONDS
dark_wakeups=$(($(wakeups "$APP_PID") - dark_wakeups))
(($(ticks) == dark_ticks)) || fail "$(($(ticks) - dark_ticks)) ticks in $DARK_SECONDS s of a dark monitor"
# One more than the seconds: a once-a-second wake-up can fall on both ends of the time.
((dark_wakeups <= DARK_SECONDS + 1)) || fail "$dark_wakeups wake-ups in $DARK_SECONDS s of a dark monitor"
echo "dark for $DARK_SECONDS s: no tick, $dark_wakeups wake-ups"

xset dpms force on
wait_ticks $((dark_ticks + 1)) 5 || fail "no tick after the monitor came back"
wait_ticks $((dark_ticks + 2 * 1000 / HSCROLL)) 5 || fail "the parade stopped again"
