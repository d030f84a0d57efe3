#!/usr/bin/env bash
# The idle launcher on a real X server (Xvfb), its idle time the X server's own screen saver:
# x11.sh CASE
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/lib.sh"
: "${SCREEN_SAVER_CLIENT:?path of the screen_saver_client test client}"

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230
TITLE=255x125+193+178 # the title card, centred on 640x480

unset DBUS_SESSION_BUS_ADDRESS # only buses of the test's own
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$WORK/no-system-bus
trap 'end_others; cleanup' EXIT

start_x 640x480
write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1

now_ms() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }

# Each X client of the test's has a time-out of its own: a server or a client that hangs fails
# the step that waited, not only the whole test when its time is up.
xset() { timeout 5 xset "$@"; }
xdotool() { timeout 5 xdotool "$@"; }
xwininfo() { timeout 5 xwininfo "$@"; }
saver_state() { timeout 5 "$SCREEN_SAVER_CLIENT" state; } # "on external", "off blanked" ...

# server_time: the X server's screen-saver time (xset s), in seconds.
server_time() { xset q | awk '/timeout:/ { print $2; exit }'; }

launch() { start_app --idle "$IDLE_MINUTES" --verbose "$@"; }

# wait_server_time SECONDS: the X server's time becomes SECONDS within 5 s (a launcher has set it).
wait_server_time() {
  local deadline=$((SECONDS + 5))
  until [[ $(server_time) == "$1" ]]; do
    ((SECONDS < deadline)) || fail "the X server's time is $(server_time) s, not $1: $(cat "$WORK/app.log")"
    sleep 0.05
  done
}

# end_launcher SIGNAL: the launcher ends within 5 s of it, with status 0.
end_launcher() {
  kill -"$1" "$APP_PID"
  wait_app_exit 5 || fail "SIG$1 did not end the launcher"
  [[ $APP_STATUS == 0 ]] || fail "after SIG$1 the launcher ended with status $APP_STATUS: $(cat "$WORK/app.log")"
}

# wait_said TEXT: the launcher says TEXT (--verbose) within 5 s.
wait_said() {
  local deadline=$((SECONDS + 5))
  until grep -qF "$1" "$WORK/app.log"; do
    ((SECONDS < deadline)) || fail "the launcher did not say \"$1\": $(cat "$WORK/app.log")"
    sleep 0.05
  done
}

# user_settings: the X server's screen-saver time and cycle, as xset q tells them.
user_settings() { xset q | awk '/timeout:/ { print $2, $4; exit }'; }

case $1 in
cycle)
  xset s 600
  started=$(now_ms)
  start_app --idle 0.0500 --verbose # the tests' 3 s, written as a user might
  first=$(wait_saver $((IDLE_SECONDS + SLACK)))
  (($(now_ms) - started >= IDLE_SECONDS * 1000 - 500)) || fail "the saver came before the idle time was up"
  [[ $(pgrep -x -P "$APP_PID" zomka1) == "$first" ]] \
    || fail "the saver is named \"$(ps -o comm= -p "$first")\" in ps, not zomka1"
  grep -q "^zomka1: watching the X server's screen saver (MIT-SCREEN-SAVER); the saver starts after 0.0500 idle minutes.$" \
    "$WORK/app.log" || fail "--verbose did not say what it watches, with the minutes as given: $(cat "$WORK/app.log")"
  wait_title_at "$TITLE"
  wait_parade "$BACKDROP" 20 || fail "no parade after the title"
  xdotool key a
  pressed=$(now_ms)
  wait_gone "$first" 3 || fail "a key did not end the saver"
  second=$(wait_saver $((IDLE_SECONDS + SLACK)) "$first")
  (($(now_ms) - pressed >= IDLE_SECONDS * 1000 - 500)) || fail "the next saver came before the desktop was idle again"
  wait_title_at "$TITLE"
  # SIGTERM ends the launcher and its saver, and gives the X server its own time back.
  [[ $(server_time) == "$IDLE_SECONDS" ]] || fail "the X server's time is $(server_time) s, not the launcher's"
  kill -TERM "$APP_PID"
  wait_app_exit 5 || fail "SIGTERM did not end the launcher"
  wait_gone "$second" 5 || fail "the saver outlived its launcher"
  [[ $(server_time) == 600 ]] || fail "the X server's time stayed at $(server_time) s"
  ;;
suspended)
  # A video player's XScreenSaverSuspend holds the start back; once it ends, the idle time
  # counts afresh.
  coproc SUSPEND { exec "$SCREEN_SAVER_CLIENT" suspend; }
  OTHER_PID=$SUSPEND_PID
  read -r -t 5 reply <&"${SUSPEND[0]}" && [[ $reply == suspended ]] || fail "the screen saver was not suspended"
  launch
  no_saver_for $((IDLE_SECONDS + SLACK)) "while the X server's screen saver was suspended"
  exec {SUSPEND[1]}>&-
  wait_gone "$OTHER_PID" 5 || fail "the suspending client did not end"
  wait_saver $((IDLE_SECONDS + SLACK)) > /dev/null
  ;;
xdg-suspended)
  # xdg-screensaver suspend on a plain X desktop turns the server's screen saver off (xset s off).
  command -v xdg-screensaver > /dev/null || fail "no xdg-screensaver; tools/install-deps.sh installs xdg-utils"
  launch
  sleep 0.5
  root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
  timeout 10 env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION xdg-screensaver suspend "$root" || fail "xdg-screensaver suspend failed"
  no_saver_for $((IDLE_SECONDS + SLACK)) "while xdg-screensaver held the screen"
  timeout 10 env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION xdg-screensaver resume "$root" || fail "xdg-screensaver resume failed"
  wait_saver $((IDLE_SECONDS + SLACK)) > /dev/null
  ;;
second-launcher)
  start_app --idle 5
  sleep 0.5
  status=0
  timeout 5 "$ZOMKA1" --idle 5 > "$WORK/out.log" 2> "$WORK/err.log" || status=$?
  [[ $status == 0 ]] || fail "the second launcher ended with status $status: $(cat "$WORK/err.log")"
  [[ $(cat "$WORK/err.log") == "zomka1: an idle launcher runs in this session already; this one ends." ]] \
    || fail "the second launcher said: $(cat "$WORK/err.log")"
  app_running || fail "the first launcher ended"
  ;;
saver-running)
  # A saver started by something else holds the one-copy lock: no second one comes, and
  # once that one has gone the next idle time starts ours.
  "$ZOMKA1" > "$WORK/other.log" 2>&1 &
  OTHER_PID=$!
  sleep 1
  launch
  no_saver_for $((IDLE_SECONDS + SLACK)) "while another saver ran"
  grep -q "a saver runs already" "$WORK/app.log" || fail "the launcher did not say why: $(cat "$WORK/app.log")"
  kill -TERM "$OTHER_PID"
  wait_gone "$OTHER_PID" 5 || fail "the other saver did not end"
  OTHER_PID=""
  xdotool mousemove 300 300
  wait_saver $((IDLE_SECONDS + SLACK)) > /dev/null
  ;;
dialog-open)
  # A settings dialog left open is no saver: the launcher's starts beside it.
  "$ZOMKA1" /c > "$WORK/other.log" 2>&1 &
  OTHER_PID=$!
  xdotool search --sync --name 'せっていがめん' > /dev/null || fail "the dialog did not open: $(cat "$WORK/other.log")"
  launch
  wait_saver $((IDLE_SECONDS + SLACK)) > /dev/null
  wait_title_at "$TITLE"
  kill -0 "$OTHER_PID" || fail "the saver ended the dialog"
  ;;
kde-inhibited)
  # KDE's power manager holds the screen: no saver, until the inhibition goes, at once.
  start_bus
  start_stand_in
  stand_in inhibit
  launch
  no_saver_for $((IDLE_SECONDS + SLACK)) "while KDE's power manager held an inhibition"
  # The server's own saver is on, showing the launcher's window (a pixel off the screen):
  # never its blank, which would hide any saver. (Xvfb's blank shows nothing to look at.)
  [[ $(saver_state) == "on external" ]] \
    || fail "the X server's screen saver is $(saver_state)"
  grep -q "^HasInhibition(4)$" "$WORK/stand-in.log" || fail "the launcher did not ask: $(cat "$WORK/stand-in.log")"
  stand_in uninhibit
  wait_saver 2 > /dev/null
  ;;
desktop-locked)
  # The desktop's own lock is on: no saver; after unlocking (input), the next idle time starts one.
  start_bus
  start_stand_in
  stand_in lock
  launch
  no_saver_for $((IDLE_SECONDS + SLACK)) "while the desktop's lock was on"
  stand_in unlock
  xdotool mousemove 300 300
  wait_saver $((IDLE_SECONDS + SLACK)) > /dev/null
  ;;
lock-active | lock-logind | lock-logind-id)
  # The desktop's lock comes while the saver runs (the screen saver's ActiveChanged, or logind's
  # Lock for the launcher's session, found by its process or by XDG_SESSION_ID): the saver ends,
  # and none comes under the lock; after the unlock (input) the next idle time starts one.
  # Another session's Lock is not ours.
  start_bus
  start_bus system
  start_stand_in --logind
  [[ $1 != lock-logind-id ]] || export XDG_SESSION_ID=c2
  session=${XDG_SESSION_ID:-c1}
  launch
  saver=$(wait_saver $((IDLE_SECONDS + SLACK)))
  if [[ $1 == lock-active ]]; then
    stand_in lock
  else
    stand_in "lock-session $([[ $session == c1 ]] && echo c2 || echo c1)"
    sleep 1
    kill -0 "$saver" 2> /dev/null || fail "another session's Lock ended the saver"
    stand_in "lock-session $session"
  fi
  wait_gone "$saver" 3 || fail "the saver ran on under the desktop's lock: $(cat "$WORK/app.log")"
  grep -q "lock or blank has come; the saver ends" "$WORK/app.log" || fail "the launcher did not say why: $(cat "$WORK/app.log")"
  no_saver_for $((IDLE_SECONDS + SLACK)) "under the desktop's lock"
  stand_in unlock
  xdotool mousemove 300 300
  wait_saver $((IDLE_SECONDS + SLACK)) > /dev/null
  ;;
blank-gnome | blank-kde)
  # The desktop's own blank comes before the saver: said on stderr at every start, and through
  # the desktop's notifications once a login (a new runtime folder is a new login); not at all
  # once the blank comes after the saver. GNOME's time from gsettings (a keyfile of the test's),
  # with its idle monitor watched; KDE's from its config files, the desktop named KDE.
  start_bus
  export GSETTINGS_BACKEND=keyfile
  mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
  if [[ $1 == blank-gnome ]]; then
    start_stand_in --mutter --gnome --notifications
    blank_at() { printf '[org/gnome/desktop/session]\nidle-delay=uint32 %s\n' "$1" > "$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"; }
    sentence="GNOME blanks the screen after 0.03 idle minutes"
  else
    start_stand_in --notifications
    export XDG_CURRENT_DESKTOP=KDE
    printf '[Daemon]\nAutolock=false\n' > "$XDG_CONFIG_HOME/kscreenlockerrc"
    blank_at() { printf '[AC][DPMSControl]\nidleTime=%s\n' "$1" > "$XDG_CONFIG_HOME/powermanagementprofilesrc"; }
    sentence="KDE turns the screen off after 0.03 idle minutes"
  fi
  notified() { grep -c "^Notify(zomka1, .*$sentence" "$WORK/stand-in.log" || true; }
  # start_and_end NOTIFIED: a launcher that has said its piece ends, the stand-in notified that often.
  start_and_end() {
    launch
    wait_said "watching"
    local deadline=$((SECONDS + 2))
    while (($(notified) < $1 && SECONDS < deadline)); do sleep 0.1; done
    sleep 0.5 # a notification too many would be in by now
    [[ $(notified) == "$1" ]] || fail "notified $(notified) times, not $1: $(cat "$WORK/stand-in.log")"
    end_launcher TERM
  }
  blank_at 2
  start_and_end 1
  grep -qF "zomka1: $sentence" "$WORK/app.log" || fail "not said on stderr: $(cat "$WORK/app.log")"
  start_and_end 1
  grep -qF "zomka1: $sentence" "$WORK/app.log" || fail "not said on stderr the second time: $(cat "$WORK/app.log")"
  export XDG_RUNTIME_DIR=$WORK/run-next-login
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  start_and_end 2
  blank_at 600
  export XDG_RUNTIME_DIR=$WORK/run-login-after
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  start_and_end 2
  ! grep -q "never shows" "$WORK/app.log" || fail "warned of a blank that comes later: $(cat "$WORK/app.log")"
  ;;
replaced)
  # An upgrade puts another file where the launcher was started from: its savers stay its own.
  mkdir "$WORK/bin"
  cp "$ZOMKA1" "$WORK/bin/zomka1"
  ZOMKA1=$WORK/bin/zomka1 launch
  deadline=$((SECONDS + 5))
  until grep -q "^zomka1: watching" "$WORK/app.log"; do
    ((SECONDS < deadline)) || fail "the launcher did not start: $(cat "$WORK/app.log")"
    sleep 0.1
  done
  printf '#!/bin/sh\ntouch "%s/stranger-ran"\nexec sleep 60\n' "$WORK" > "$WORK/bin/zomka1.new"
  chmod +x "$WORK/bin/zomka1.new"
  mv -f "$WORK/bin/zomka1.new" "$WORK/bin/zomka1"
  wait_saver $((IDLE_SECONDS + SLACK)) > /dev/null
  wait_title_at "$TITLE"
  [[ ! -e $WORK/stranger-ran ]] || fail "the launcher started the file now in its place"
  ;;
display-gone)
  launch
  saver=$(wait_saver $((IDLE_SECONDS + SLACK)))
  kill "$XVFB_PID"
  XVFB_PID=""
  wait_app_exit 5 || fail "the launcher outlived its display"
  [[ $APP_STATUS == 0 ]] && grep -qx "zomka1: the X display has gone; the idle launcher ends." "$WORK/app.log" \
    || fail "the launcher ended with status $APP_STATUS: $(cat "$WORK/app.log")"
  wait_gone "$saver" 5 || fail "the saver outlived the display"
  ;;
bus-gone)
  start_bus
  launch
  saver=$(wait_saver $((IDLE_SECONDS + SLACK)))
  kill "$BUS_PID"
  BUS_PID=""
  wait_app_exit 5 || fail "the launcher outlived its session bus"
  [[ $APP_STATUS == 0 ]] && grep -qx "zomka1: the session bus has gone; the idle launcher ends." "$WORK/app.log" \
    || fail "the launcher ended with status $APP_STATUS: $(cat "$WORK/app.log")"
  wait_gone "$saver" 5 || fail "the saver outlived its launcher"
  ;;
signals)
  # Whatever signal ends the launcher, the user's time comes back; a closed stderr ends nothing.
  xset s 1234 600
  for sig in USR1 USR2 ALRM QUIT PIPE VTALRM RTMIN+2; do
    start_app --idle 3
    wait_server_time 180
    end_launcher "$sig"
    [[ $(user_settings) == "1234 600" ]] || fail "after SIG$sig the X server's time is $(user_settings)"
  done
  mkfifo "$WORK/stderr"
  "$ZOMKA1" --idle "$IDLE_MINUTES" --verbose 2> "$WORK/stderr" > /dev/null &
  APP_PID=$!
  exec {reader}< "$WORK/stderr"
  read -r -t 5 line <&"$reader" || fail "the launcher said nothing"
  exec {reader}<&- # the next sentence, when the saver starts, finds its stderr closed
  saver=$(wait_saver $((IDLE_SECONDS + SLACK)))
  deadline=$((SECONDS + 3)) # a launcher that had taken it for an end would be gone by then
  while ((SECONDS < deadline)); do
    app_running || fail "a closed stderr ended the launcher"
    sleep 0.2
  done
  kill -0 "$saver" 2> /dev/null || fail "the saver ended with its launcher's stderr"
  end_launcher TERM
  [[ $(user_settings) == "1234 600" ]] || fail "the X server's time is $(user_settings)"
  ;;
killed)
  # A launcher ended without putting the user's time back (SIGKILL, a crash) leaves it on the
  # display: the next launcher puts back the user's time, not the dead one's.
  ulimit -c 0
  xset s 1234 600
  for sig in KILL SEGV; do
    start_app --idle 3
    wait_server_time 180
    kill -"$sig" "$APP_PID"
    wait_app_exit 5 || fail "SIG$sig did not end the launcher"
    launch
    wait_server_time "$IDLE_SECONDS"
    end_launcher TERM
    [[ $(user_settings) == "1234 600" ]] || fail "after SIG$sig and a new launcher, the X server's time is $(user_settings)"
  done
  # An xset of the user's after the unclean end is the user's time from then on.
  start_app --idle 3
  wait_server_time 180
  kill -KILL "$APP_PID"
  wait_app_exit 5 || fail "SIGKILL did not end the launcher"
  xset s 777 60
  launch
  wait_server_time "$IDLE_SECONDS"
  end_launcher TERM
  [[ $(user_settings) == "777 60" ]] || fail "the user's xset after the unclean end became $(user_settings)"
  ;;
user-set)
  # The user's own xset while the launcher runs is theirs to keep: the launcher's end leaves it.
  xset s 600
  launch
  wait_server_time "$IDLE_SECONDS"
  xset s 777
  end_launcher TERM
  [[ $(server_time) == 777 ]] || fail "the launcher's end overwrote the user's xset: $(server_time) s"
  ;;
saver-on)
  # The server's own saver came on before the launcher started: a saver starts at once (not
  # after the launcher's minute, not only after the next input), in place of the server's blank.
  xset s 1 0
  deadline=$((SECONDS + 10))
  until [[ $(saver_state) == "on blanked" ]]; do
    ((SECONDS < deadline)) || fail "the X server's own saver did not come on: $(saver_state)"
    sleep 0.2
  done
  start_app --idle 1 --verbose
  wait_saver 3 > /dev/null
  [[ $(saver_state) == "on external" ]] \
    || fail "the X server's saver is $(saver_state), not the launcher's"
  ;;
mutter-input)
  # GNOME's idle monitor (a stand-in): its user-active watch is the input that ends an idle
  # time. Held back while idle, then input, then the hold goes: no saver while the user works.
  start_bus
  start_stand_in --mutter
  stand_in inhibit
  launch
  wait_said "watching GNOME's idle monitor"
  stand_in idle
  wait_said "KDE's power manager holds the screen"
  stand_in input
  wait_said "input; the idle time starts again."
  stand_in uninhibit
  no_saver_for 2 "on the hold's end, while the user worked"
  stand_in idle
  wait_saver 2 > /dev/null
  ;;
*) fail "no case $1" ;;
esac
echo "PASS: idle launcher on X11, $1"
