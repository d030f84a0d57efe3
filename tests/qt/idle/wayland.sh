#!/usr/bin/env bash
# The idle launcher on headless Wayland compositors, as nobody: wayland.sh sway|weston.
# sway 1.7 has no ext-idle-notify-v1, so KDE's org_kde_kwin_idle tells the idle time there: the
# round once, then sway goes; with XWayland's DISPLAY set too, as in a real session (its idle
# time does not see input to Wayland windows). weston has neither protocol: the launcher must
# not fall back to X.
source "$(dirname "$0")/../wayland/lib.sh"
source "$(dirname "$0")/lib.sh"

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230

now_ms() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }

if [[ $1 == weston ]]; then
  start_weston
  SESSION_ENV=(DISPLAY=:65000) # X (here none) would not see Wayland input: never a fallback
  start_app --idle "$IDLE_MINUTES"
  wait_app_exit 5 || fail "the launcher runs without an idle protocol: $(cat "$WORK/app.log")"
  [[ $APP_STATUS == 1 && $(cat "$WORK/app.log") == "zomka1: the Wayland compositor offers no idle notification"* ]] \
    || fail "the launcher ended with status $APP_STATUS: $(cat "$WORK/app.log")"
  echo "PASS: idle launcher under weston"
  exit 0
fi

start_sway "xwayland enable" "exec echo \$DISPLAY > $SESSION_RUN/x-display"
deadline=$((SECONDS + 10))
until [[ -s $SESSION_RUN/x-display ]]; do
  ((SECONDS < deadline)) || fail "sway started no XWayland: $(cat "$WORK/sway.log")"
  sleep 0.05
done
SESSION_ENV=(DISPLAY="$(cat "$SESSION_RUN/x-display")")
[[ ${SESSION_ENV[0]} == DISPLAY=:* ]] || fail "sway's XWayland display is ${SESSION_ENV[0]}"
as_nobody timeout 10 xdpyinfo > /dev/null || fail "XWayland does not answer on ${SESSION_ENV[0]}"
write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
start_app --idle "$IDLE_MINUTES" --verbose
first=$(wait_saver $((IDLE_SECONDS + SLACK)))
grep -q "^zomka1: watching the compositor's org_kde_kwin_idle (it has no ext-idle-notify-v1)" "$WORK/app.log" \
  || fail "--verbose did not say what it watches: $(cat "$WORK/app.log")"
for output in 1280x720+0+0 1280x720+1280+0; do
  wait_parade "$BACKDROP" 20 "$output" || fail "no parade on $output"
done
key a
typed=$(now_ms) # the key went some 700 ms before
wait_gone "$first" 3 || fail "a key did not end the saver"
second=$(wait_saver $((IDLE_SECONDS + SLACK)) "$first")
(($(now_ms) - typed >= IDLE_SECONDS * 1000 - 1000)) || fail "the next saver came before the desktop was idle again"
SHOT_OUTPUT=HEADLESS-2 wait_covered "$BACKDROP" 15 || fail "the second saver did not cover HEADLESS-2"

# The session ends: the launcher with it, and its saver.
kill "$SWAY_PID"
wait_app_exit 5 || fail "the launcher outlived sway"
[[ $APP_STATUS == 0 ]] && grep -qx "zomka1: the Wayland display has gone; the idle launcher ends." "$WORK/app.log" \
  || fail "the launcher ended with status $APP_STATUS: $(cat "$WORK/app.log")"
wait_gone "$second" 5 || fail "the saver outlived sway"
echo "PASS: idle launcher under sway"
