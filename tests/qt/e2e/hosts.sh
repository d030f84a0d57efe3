#!/usr/bin/env bash
# zomka1 under its hosts, on a real X server: hosts.sh CASE
source "$(dirname "$0")/lib.sh"

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230
TITLE_EDGE=0000FF
SKIP=77 # ctest reads this status as "skipped"

# start_host NAME W H [X Y]: a stand-in host window, at the top-left corner unless placed, its id
# in $HOST. It lives until the test ends and its commands' pipe closes.
declare -A HOST_PIPE
start_host() {
  mkfifo "$WORK/$1.in"
  "$HOST_WINDOW" "${@:2}" < "$WORK/$1.in" > "$WORK/$1.out" &
  local pipe
  exec {pipe}> "$WORK/$1.in"
  HOST_PIPE[$1]=$pipe
  local waited=0
  until [[ -s $WORK/$1.out ]]; do
    sleep 0.05; waited=$((waited + 1))
    ((waited < 100)) || fail "the host window did not come up"
  done
  HOST=$(head -n1 "$WORK/$1.out")
}

# host NAME COMMAND: tells that host window what to do and waits until it has.
host() {
  local out=$WORK/$1.out before
  before=$(wc -l < "$out")
  echo "$2" >&"${HOST_PIPE[$1]}"
  local waited=0
  until (($(wc -l < "$out") > before)) && tail -n1 "$out" | grep -qx 'done\|destroyed'; do
    sleep 0.05; waited=$((waited + 1))
    ((waited < 100)) || fail "the host window did not obey '$2'"
  done
}

# wait_gone PID MILLISECONDS: true once that process (not ours to wait for) has ended.
wait_gone() {
  local start=${EPOCHREALTIME/[.,]/}
  while [[ -e /proc/$1 && $(ps -o stat= -p "$1") != Z* ]]; do
    (((${EPOCHREALTIME/[.,]/} - start) / 1000 < $2)) || return 1
    sleep 0.05
  done
}

case $1 in
host-window)
  start_x 640x480
  write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
  start_host host 320 240
  XSCREENSAVER_WINDOW=$HOST start_app --root
  # the title card in the middle of the host, not of the screen: (320 - 255) / 2, (240 - 125) / 2
  wait_pixel 33 58 "$TITLE_EDGE" 5 || fail "no title card in the middle of the host: $(cat "$WORK/app.log")"
  wait_parade "$BACKDROP" 20 320x240+0+0 || fail "no parade in the host window"
  covered 000000 320x240+320+240 || fail "the saver drew outside the host window"
  host host events
  grep -qx 'host 30000' "$WORK/host.out" || fail "the saver asked for more than structure and visibility events: $(cat "$WORK/host.out")"
  children=$(sed -n 's/^child //p' "$WORK/host.out")
  [[ -n $children ]] || fail "the saver made no window inside the host's"
  for mask in $children; do # key and button presses and releases, pointer motion
    (((0x$mask & 0x4f) == 0)) || fail "the saver's window takes key, button or motion events ($mask)"
  done
  host host "size 600 400"
  wait_parade "$BACKDROP" 15 600x400+0+0 || fail "the parade did not take the host's new size"
  app_running || fail "the saver ended on a resize"
  host host destroy
  wait_app_exit 2 || fail "the saver outlived its host window"
  [[ $APP_STATUS == 0 ]] || fail "exit status $APP_STATUS when the host went"
  [[ ! -s $WORK/app.log ]] || fail "the saver was not quiet at its host's end: $(cat "$WORK/app.log")"
  ;;
signals)
  start_x 640x480
  start_host host 320 240
  # Stopped during the title, the saver dies of the signal, as hosts expect.
  for signal in TERM INT HUP; do
    XSCREENSAVER_WINDOW=$HOST start_app_watched --root
    wait_pixel 33 58 "$TITLE_EDGE" 5 || fail "no title card: $(cat "$WORK/app.log")"
    kill -"$signal" "$APP_PID"
    wait_app_exit 2 || fail "SIG$signal did not end the saver"
    [[ $APP_END == "signal $(kill -l "$signal")" ]] || fail "SIG$signal ended the saver with $APP_END"
  done
  ;;
hidden-host)
  # Nothing drawn that nobody sees: a host window hidden or covered stops the ticks, hidden from
  # the start too; shown, the parade goes on.
  start_x 640x480
  write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
  start_host host 320 240
  host host unmap
  XSCREENSAVER_WINDOW=$HOST ZOMKA1_TICK_COUNTER=$WORK/ticks start_app -root --no-title
  ticks() { sleep 1.2; cat "$WORK/ticks"; } # the count is written once a second, from the parade's start
  deadline=$((SECONDS + 20))
  until [[ -s $WORK/ticks ]]; do
    app_running || fail "the saver ended in a hidden host window: $(cat "$WORK/app.log")"
    ((SECONDS < deadline)) || fail "the parade did not start"
    sleep 0.2
  done
  (($(ticks) <= 1)) || fail "the parade ticks in a host window hidden from the start"
  host host map
  wait_parade "$BACKDROP" 20 320x240+0+0 || fail "no parade in the host's window"
  running=$(ticks)
  (($(ticks) > running)) || fail "the parade does not tick"
  host host unmap
  hidden=$(ticks)
  sleep 2
  (($(ticks) <= hidden + 1)) || fail "the parade ticks in an unmapped host window"
  host host map
  shown=$(ticks)
  (($(ticks) > shown)) || fail "the parade did not go on when the host window came back"
  wait_parade "$BACKDROP" 10 320x240+0+0 || fail "no parade after the host window came back"
  "$OTHER_CLIENT" cover 0 0 400 300 FF0000 > "$WORK/cover.log" 2>&1 &
  cover=$!
  sleep 1
  covered=$(ticks)
  sleep 2
  (($(ticks) <= covered + 1)) || fail "the parade ticks in a host window nobody sees"
  kill "$cover"
  uncovered=$(ticks)
  (($(ticks) > uncovered)) || fail "the parade did not go on when its host window was uncovered"
  ;;
usr1)
  # xsecurelock sends SIGUSR1 when its password prompt closes: the figures start again, the
  # saver runs on, during the title too.
  start_x 640x480
  write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
  start_host host 320 240
  XSCREENSAVER_WINDOW=$HOST start_app -root
  wait_pixel 33 58 "$TITLE_EDGE" 5 || fail "no title card: $(cat "$WORK/app.log")"
  kill -USR1 "$APP_PID"
  wait_parade "$BACKDROP" 20 320x240+0+0 || fail "no parade after SIGUSR1 during the title"
  for n in 1 2 3; do
    kill -USR1 "$APP_PID"
    sleep 0.3
  done
  app_running || fail "SIGUSR1 ended the saver"
  wait_parade "$BACKDROP" 10 320x240+0+0 || fail "no parade after SIGUSR1"
  [[ ! -s $WORK/app.log ]] || fail "output: $(cat "$WORK/app.log")"
  ;;
one-per-host)
  start_x 640x480
  start_host first 320 240
  first=$HOST
  start_host second 200 150 400 300
  second=$HOST
  XSCREENSAVER_WINDOW=$first start_app --root
  wait_pixel 33 58 "$TITLE_EDGE" 5 || fail "no title card: $(cat "$WORK/app.log")"
  XSCREENSAVER_WINDOW=$first timeout 3 "$ZOMKA1" --root > "$WORK/again.log" 2>&1 \
    || fail "a second copy for the same window did not end at once"
  status=0
  XSCREENSAVER_WINDOW=$second timeout 3 "$ZOMKA1" --root > "$WORK/other.log" 2>&1 || status=$?
  [[ $status == 124 ]] || fail "a copy for another host window did not run: $(cat "$WORK/other.log")"
  app_running || fail "the first copy ended"
  ;;
bad-id)
  start_x 640x480
  for value in nonsense 0x 12abc -1 0 0x7ffffff0; do
    XSCREENSAVER_WINDOW=$value start_app --root
    wait_app_exit 3 || fail "XSCREENSAVER_WINDOW=$value: still running"
    [[ $APP_STATUS == 1 ]] || fail "XSCREENSAVER_WINDOW=$value: exit status $APP_STATUS"
    [[ $(wc -l < "$WORK/app.log") == 1 ]] && grep -q "XSCREENSAVER_WINDOW" "$WORK/app.log" \
      || fail "XSCREENSAVER_WINDOW=$value: not one clear line: $(cat "$WORK/app.log")"
  done
  ;;
two-screens)
  # one X screen shown on two monitors side by side, as RandR describes them today
  start_x 1280x480
  xrandr --setmonitor left 640/169x480/127+0+0 screen > /dev/null
  xrandr --setmonitor right 640/169x480/127+640+0 none > /dev/null
  write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
  start_app
  # the title card on the first screen only: its edge at (193, 178) there, nothing at the same place on the second
  wait_pixel 193 178 "$TITLE_EDGE" 5 || fail "no title card on the first screen: $(cat "$WORK/app.log")"
  [[ $(pixel 833 178) != "$TITLE_EDGE" ]] || fail "a title card on the second screen too"
  wait_parade "$BACKDROP" 20 640x480+0+0 || fail "no parade on the first screen"
  wait_parade "$BACKDROP" 10 640x480+640+0 || fail "no parade on the second screen"
  xdotool mousemove 900 300 && sleep 0.3 && xdotool mousemove 950 300
  wait_app_exit 3 || fail "a move over the second screen did not end the saver"
  ;;
monitor-added)
  # A monitor plugged in while the saver runs is covered too; one taken away is dropped.
  start_x 1280x480
  xrandr --setmonitor left 640/169x480/127+0+0 screen > /dev/null
  write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
  start_app --no-title
  wait_parade "$BACKDROP" 20 640x480+0+0 || fail "no parade on the first monitor"
  covered 000000 640x480+640+0 || fail "something drew where no monitor was"
  xrandr --setmonitor right 640/169x480/127+640+0 none > /dev/null
  wait_parade "$BACKDROP" 10 640x480+640+0 || fail "the monitor added while running was not covered"
  xrandr --delmonitor right > /dev/null
  deadline=$((SECONDS + 10))
  until covered 000000 640x480+640+0; do
    ((SECONDS < deadline)) || fail "the saver still covers a monitor that went away"
    sleep 0.2
  done
  app_running || fail "the saver ended when a monitor went"
  wait_parade "$BACKDROP" 10 640x480+0+0 || fail "the first monitor lost its parade"
  ;;
closed-streams)
  # xautolock starts its locker with stdout and stderr closed; what the saver then prints (here
  # Qt's screen log) must not land on its X connection.
  start_x 640x480
  write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
  QT_LOGGING_RULES=qt.qpa.screen=true "$ZOMKA1" --no-title < /dev/null >&- 2>&- &
  APP_PID=$!
  wait_parade "$BACKDROP" 20 || fail "the saver did not come up with its output closed"
  xdotool key a
  wait_app_exit 3 || fail "a key did not end the saver"
  ;;
xscreensaver | xscreensaver-hidpi)
  [[ $(id -u) == 0 ]] || { echo "SKIP: needs root to run XScreenSaver as an unprivileged user"; exit $SKIP; }
  # XScreenSaver launches no hacks as root: it runs as nobody, in a home of this test's with
  # copies that user can read.
  if [[ $1 == xscreensaver-hidpi ]]; then
    start_x 3840x2160 # a desktop asking for pixels twice as large
    echo "Xft.dpi: 192" | xrdb -merge
    options="" # its title is looked at
  else
    start_x 640x480
    options=--no-title # as the settings pane's タイトル: なし puts it
  fi
  chmod 711 "$WORK"
  home=$WORK/xss
  mkdir -p "$home/config" "$home/run"
  cp "$ZOMKA1" "$home/zomka1"
  write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
  cp "$XDG_CONFIG_HOME/ZOMKA.INI" "$home/config/"
  printf '#!/bin/sh\necho $$ > "$HOME/hack.pid"\nexec "$HOME/zomka1" "$@"\n' > "$home/hack"
  chmod 755 "$home/hack"
  cat > "$home/.xscreensaver" <<EOF
mode:		one
selected:	0
timeout:	0:30:00
lock:		False
splash:		False
fade:		False
unfade:		False
dpmsEnabled:	False
programs:	"ゾムカ君の行進" $home/hack -root $options \\n
EOF
  chown -R nobody:nogroup "$home"
  chmod 700 "$home" "$home/run"
  # setpriv runs the command itself, so APP_PID is the daemon and the cleanup ends it
  as_user() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env -- env HOME="$home" SHELL=/bin/sh \
      DISPLAY="$DISPLAY" LC_ALL="$LC_ALL" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run" "$@"
  }
  as_user xscreensaver -no-splash -verbose > "$WORK/xscreensaver.log" 2>&1 &
  APP_PID=$!
  deadline=$((SECONDS + 10))
  until as_user xscreensaver-command -version > /dev/null 2>&1; do
    ((SECONDS < deadline)) || fail "XScreenSaver did not start: $(cat "$WORK/xscreensaver.log")"
    sleep 0.2
  done
  as_user xscreensaver-command -activate > /dev/null
  if [[ $1 == xscreensaver-hidpi ]]; then
    # the title centred on a 1920 x 1080 frame of 2 x 2 pixels, then the parade in such blocks
    wait_title_at 510x250+1666+956
    title_crisp 510x250+1666+956 2
    parade_crisp 3840x2160+0+0 2
  else
    wait_parade "$BACKDROP" 30 || fail "no parade on XScreenSaver's screen: $(cat "$WORK/xscreensaver.log")"
  fi
  hack=$(cat "$home/hack.pid")
  host_id=$(tr '\0' '\n' < "/proc/$hack/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')
  [[ -n $host_id ]] || fail "XScreenSaver did not name its window"
  xwininfo -id "$host_id" -children | grep -q '1 child:' || fail "the saver does not draw in XScreenSaver's window"
  as_user xscreensaver-command -deactivate > /dev/null
  # It goes in 0.1 s, 0.3 s on two loaded cores; the message passes through XScreenSaver's
  # processes first, and a loaded machine may stall any of them for a while.
  wait_gone "$hack" 10000 || fail "the saver outlived XScreenSaver's -deactivate by 10 seconds" \
    "(state $(ps -o stat=,wchan= -p "$hack")); its log ends: $(tail -n 12 "$WORK/xscreensaver.log")"
  # Blanking again, then on to the next hack: XScreenSaver stops this one with SIGTERM and logs
  # how it ended.
  as_user xscreensaver-command -activate > /dev/null
  stopped=$hack deadline=$((SECONDS + 20))
  until hack=$(cat "$home/hack.pid") && [[ $hack != "$stopped" ]] \
    && host_id=$(tr '\0' '\n' < "/proc/$hack/environ" 2> /dev/null | sed -n 's/^XSCREENSAVER_WINDOW=//p') \
    && [[ -n $host_id ]] && xwininfo -id "$host_id" -children 2> /dev/null | grep -q '1 child:'; do
    ((SECONDS < deadline)) || fail "XScreenSaver did not start the saver again"
    sleep 0.2
  done
  as_user xscreensaver-command -cycle > /dev/null
  deadline=$((SECONDS + 15)) # its log comes after its processes have passed the signal on
  until ended=$(grep "child pid $hack " "$WORK/xscreensaver.log"); do
    ((SECONDS < deadline)) || fail "XScreenSaver did not log the saver's end"
    sleep 0.1
  done
  [[ $ended == *"normally with SIGTERM"* ]] || fail "XScreenSaver logged: $ended"
  as_user xscreensaver-command -exit > /dev/null 2>&1 || true
  wait_app_exit 5 || true
  ;;
install)
  : "${ZOMKA_BUILD:?the build folder to install from}"
  prefix=$WORK/prefix
  cmake --install "$ZOMKA_BUILD" --prefix "$prefix" > "$WORK/install.log" || fail "install failed: $(cat "$WORK/install.log")"
  for link in bin/zomka1 bin/zomka-render libexec/xscreensaver/zomka1; do
    [[ -L $prefix/$link && -x $prefix/$link ]] || fail "$link is not a link to a program"
  done
  [[ $(readlink -f "$prefix/bin/zomka1") == "$prefix/libexec/zomka1/zomka1" ]] || fail "bin/zomka1 leads elsewhere"
  [[ -s $prefix/libexec/zomka1/zomkass1.hlp ]] || fail "the help file is not beside the program"
  [[ $(readlink -f "$prefix/libexec/xscreensaver/zomka1") == "$prefix/libexec/zomka1/zomka1" ]] || fail "the hack link leads elsewhere"
  for file in share/xscreensaver/config/zomka1.xml share/applications/zomka1.desktop share/man/man6/zomka1.6; do
    [[ -s $prefix/$file ]] || fail "$file is missing"
  done
  [[ $(identify -format '%wx%h' "$prefix/share/icons/hicolor/32x32/apps/zomka1.png") == 32x32 ]] || fail "no 32x32 icon"
  grep -q '_label="ゾムカ君の行進"' "$prefix/share/xscreensaver/config/zomka1.xml" || fail "XScreenSaver's label is wrong"
  grep -qx 'Exec=zomka1 /c' "$prefix/share/applications/zomka1.desktop" || fail "the desktop entry does not open the settings"

  # The installed program, started through its link, opens its help file: the help window then
  # looks otherwise than when the file is missing.
  start_x 640x480
  ZOMKA1=$prefix/bin/zomka1
  help_shot() {
    start_app /c
    wait_pixel 180 122 000080 10 || fail "the installed dialog did not show: $(cat "$WORK/app.log")"
    sleep 0.3
    xdotool key --delay 30 Tab space
    local window
    window=$(xdotool search --sync --onlyvisible --name 'ゾムカ君の行進 ヘルプ' | head -n1)
    [[ -n $window ]] || fail "no help window"
    sleep 0.5
    import -window "$window" "$1"
    kill -TERM "$APP_PID"
    wait_app_exit 3 || fail "the dialog did not end"
  }
  help_shot "$WORK/with-file.png"
  mv "$prefix/libexec/zomka1/zomkass1.hlp" "$WORK/"
  help_shot "$WORK/without-file.png"
  [[ $(compare -metric AE "$WORK/with-file.png" "$WORK/without-file.png" null: 2>&1 || true) != 0 ]] \
    || fail "the installed program does not find its help file"
  ;;
*) fail "unknown case $1" ;;
esac
echo "PASS: hosts $1"
