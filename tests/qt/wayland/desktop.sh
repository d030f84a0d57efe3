#!/usr/bin/env bash
# The saver started by its idle launcher on a desktop other than sway, headless:
#   desktop.sh gnome|kde|gnome-x11 CASE
source "$(dirname "$0")/$1_lib.sh"
source "$(dirname "$0")/../idle/lib.sh"

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230

# screenshot FILE: one output's picture (SHOT_OUTPUT, else the first), for the checks of the
# end-to-end library; region_shot FILE WxH+X+Y: a part of it.
screenshot() { output_shot "${SHOT_OUTPUT:-${OUTPUTS[0]}}" "$1"; }
region_shot() { screenshot "$1" && region "$1" "$2" "$1"; }

start_desktop
write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1

case $2 in
idle)
  # idle: the title in the middle of the first output, over a window where one can be shown,
  # and what the desktop shows around it; then the parade on every output; a key ends it.
  # Idle again: the title again, and a key then ends that saver too.
  [[ -z ${AROUND_TITLE:-} ]] || start_test_window
  start_app --idle "$IDLE_MINUTES" --verbose
  first=$(wait_saver $((IDLE_SECONDS + SLACK)))
  grep -q "^zomka1: watching $IDLE_WATCH" "$WORK/app.log" || fail "not watching $IDLE_WATCH: $(cat "$WORK/app.log")"
  why=$(wait_centred_title 10 2>&1) || fail "no title card in the middle of ${OUTPUTS[0]}: $why"
  [[ -z ${AROUND_TITLE:-} ]] || around_title "$WORK/title.png" "$AROUND_TITLE"
  for output in "${OUTPUTS[@]}"; do
    SHOT_OUTPUT=$output wait_parade "$BACKDROP" 20 1280x720+0+0 || fail "no parade marching on $output"
  done
  key a
  typed=$(now_ms)
  wait_gone "$first" 3 || fail "a key did not end the saver"
  second=$(wait_saver $((IDLE_SECONDS + SLACK)) "$first")
  (($(now_ms) - typed >= IDLE_SECONDS * 1000 - 500)) || fail "the next saver came before the desktop was idle again"
  why=$(wait_centred_title 10 2>&1) || fail "no title card the second time: $why"
  key a
  wait_gone "$second" 3 || fail "a key during the title did not end the second saver"
  kill -TERM "$APP_PID"
  wait_app_exit 5 || fail "SIGTERM did not end the launcher"
  ;;
inhibited)
  # no saver while an application inhibits idleness; one once it lets go
  start_inhibitor
  start_app --idle "$IDLE_MINUTES" --no-title
  no_saver_for $((IDLE_SECONDS + SLACK)) "while an idle inhibitor was held"
  kill "$INHIBITOR_PID"
  wait_saver $((IDLE_SECONDS + SLACK)) > /dev/null
  SHOT_OUTPUT=${OUTPUTS[-1]} wait_covered "$BACKDROP" 15 || fail "the saver did not cover ${OUTPUTS[-1]}"
  ;;
power-manager)
  # KDE's power manager has an inhibition of the screen's settings (a video player over
  # org.freedesktop.ScreenSaver, which KWin's idle notification does not see): no saver until
  # it goes
  start_stand_in
  stand_in inhibit
  start_app --idle "$IDLE_MINUTES" --no-title
  no_saver_for $((IDLE_SECONDS + SLACK)) "while the power manager had an inhibition"
  stand_in uninhibit
  wait_saver "$SLACK" > /dev/null
  SHOT_OUTPUT=${OUTPUTS[-1]} wait_covered "$BACKDROP" 15 || fail "the saver did not cover ${OUTPUTS[-1]}"
  ;;
lock)
  # the desktop's own lock takes over (GNOME Shell's, KDE's: stand-ins) while the saver runs: the
  # saver ends, and none comes under the lock; after the unlock, input and the next idle time
  # start one
  start_lock_stand_in
  start_app --idle "$IDLE_MINUTES" --verbose --no-title
  saver=$(wait_saver $((IDLE_SECONDS + SLACK)))
  stand_in lock
  wait_gone "$saver" 3 || fail "the saver ran on under the desktop's lock: $(cat "$WORK/app.log")"
  no_saver_for $((IDLE_SECONDS + SLACK)) "under the desktop's lock"
  stand_in unlock
  key a
  wait_saver $((IDLE_SECONDS + SLACK)) > /dev/null
  ;;
blank-notified)
  # GNOME blanks before the saver: --idle-autostart says so with the way out, and at login, where
  # no one reads the launcher's stderr, the desktop's notifications (a stand-in) say it
  SESSION_ENV+=(GSETTINGS_BACKEND=keyfile)
  mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
  printf '[org/gnome/desktop/session]\nidle-delay=uint32 2\n' > "$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
  as_nobody "$SESSION_ZOMKA1" --idle-autostart "$IDLE_MINUTES" > /dev/null 2> "$WORK/autostart.err" \
    || fail "--idle-autostart failed: $(cat "$WORK/autostart.err")"
  grep -q "gsettings set org.gnome.desktop.session idle-delay 360" "$WORK/autostart.err" \
    || fail "--idle-autostart did not say how to put it right: $(cat "$WORK/autostart.err")"
  start_stand_in --gnome --notifications
  start_gnome_session "$XDG_CONFIG_HOME/autostart"
  deadline=$((SECONDS + 10))
  until grep -q "^Notify(zomka1, .*GNOME blanks the screen after 0.03 idle minutes" "$WORK/stand-in.log"; do
    ((SECONDS < deadline)) || fail "no notification at login: $(cat "$WORK/stand-in.log" "$WORK/gnome-session.log")"
    sleep 0.1
  done
  ;;
autostart)
  # the launcher turned on for this user, then gnome-session starts it at login
  as_nobody "$SESSION_ZOMKA1" --idle-autostart "$IDLE_MINUTES" --no-title || fail "--idle-autostart failed"
  grep -qx "Exec=$SESSION_ZOMKA1 --idle $IDLE_MINUTES --no-title" "$XDG_CONFIG_HOME"/autostart/*.desktop \
    || fail "the autostart entry: $(cat "$XDG_CONFIG_HOME"/autostart/*.desktop)"
  start_gnome_session "$XDG_CONFIG_HOME/autostart"
  deadline=$((SECONDS + 5))
  until APP_PID=$(pgrep -u "$SESSION_USER" -xf "$SESSION_ZOMKA1 --idle $IDLE_MINUTES --no-title"); do
    ((SECONDS < deadline)) || fail "gnome-session did not start the launcher: $(cat "$WORK/gnome-session.log")"
    sleep 0.1
  done
  saver=$(wait_saver $((IDLE_SECONDS + SLACK)))
  SHOT_OUTPUT=${OUTPUTS[-1]} wait_covered "$BACKDROP" 15 || fail "the saver did not cover ${OUTPUTS[-1]}"
  key a
  wait_gone "$saver" 3 || fail "a key did not end the saver"
  ;;
*) fail "unknown case $2" ;;
esac
echo "PASS: $DESKTOP_NAME $2"
