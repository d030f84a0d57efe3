#!/usr/bin/env bash
# Windowing systems that are missing or refuse, and what else a start can get
# wrong: failures.sh CASE
source "$(dirname "$0")/lib.sh"

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230

# run_failing WHAT [ENV=VALUE...] -- [ARGS...]: zomka1 must end by itself with status 1 and one
# sentence on stderr, never Qt's abort.
run_failing() {
  local what=$1 environment=()
  shift
  while [[ $1 != -- ]]; do environment+=("$1"); shift; done
  shift
  local status=0
  env "${environment[@]}" timeout 10 "$ZOMKA1" "$@" > "$WORK/out.log" 2> "$WORK/err.log" || status=$?
  [[ $status == 1 ]] || fail "$what: exit status $status: $(cat "$WORK/err.log")"
  [[ $(wc -l < "$WORK/err.log") == 1 && $(head -c 8 "$WORK/err.log") == "zomka1: " ]] \
    || fail "$what: not one sentence on stderr: $(cat "$WORK/err.log")"
  ! grep -q "Reinstalling" "$WORK/err.log" || fail "$what: Qt's advice to reinstall"
  [[ ! -s $WORK/out.log ]] || fail "$what: wrote to stdout: $(cat "$WORK/out.log")"
}

# A display number with no server behind it.
free_display() {
  local n=$((RANDOM % 500 + 500))
  while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
  echo ":$n"
}

export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

case $1 in
unreachable-display)
  nowhere=$(free_display)
  for args in "" "/c" "--root" "--delay 5 -ghost"; do
    # shellcheck disable=SC2086 # the arguments are words
    run_failing "DISPLAY=$nowhere, arguments '$args'" -u WAYLAND_DISPLAY DISPLAY="$nowhere" -- $args
    grep -q "\"$nowhere\"" "$WORK/err.log" || fail "the sentence does not name the display: $(cat "$WORK/err.log")"
  done
  run_failing "a host's window on DISPLAY=$nowhere" -u WAYLAND_DISPLAY DISPLAY="$nowhere" XSCREENSAVER_WINDOW=0x1234 -- --root
  ;;
wayland-only)
  # A Wayland session whose compositor is gone, with no X display to fall back to.
  run_failing "a Wayland display that is not there" -u DISPLAY WAYLAND_DISPLAY=zomka1-nowhere -- --root
  grep -q '"zomka1-nowhere"' "$WORK/err.log" || fail "the sentence does not name the Wayland display"
  run_failing "a Wayland display that is not there, and no X server" \
    DISPLAY="$(free_display)" WAYLAND_DISPLAY=zomka1-nowhere -- /c
  ;;
no-platform)
  run_failing "a platform Qt does not have" -u WAYLAND_DISPLAY DISPLAY="$(free_display)" QT_QPA_PLATFORM=nonesuch --
  grep -q '"nonesuch"' "$WORK/err.log" || fail "the sentence does not name the platform"
  ;;
host-window)
  nowhere=$(free_display)
  for value in nonsense 0 0x; do
    run_failing "XSCREENSAVER_WINDOW=$value" -u WAYLAND_DISPLAY DISPLAY="$nowhere" XSCREENSAVER_WINDOW="$value" -- --root
  done
  run_failing "XSCREENSAVER_WINDOW without DISPLAY" -u DISPLAY WAYLAND_DISPLAY=wayland-0 XSCREENSAVER_WINDOW=0x1234 -- --root
  start_x 640x480
  run_failing "XSCREENSAVER_WINDOW naming no window" XSCREENSAVER_WINDOW=0x7ffffff0 -- --root
  ;;
no-runtime-dir)
  # Without XDG_RUNTIME_DIR the one-copy lock and Qt both fall back, without a word: into
  # $TMPDIR, here a folder of this test's own, so that no other copy on the machine is in the way.
  start_x 640x480
  write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
  unset XDG_RUNTIME_DIR
  export TMPDIR=$WORK/tmp
  mkdir -m 0700 "$TMPDIR"
  for args in "" "/c"; do
    # shellcheck disable=SC2086
    start_app $args
    sleep 3
    app_running || fail "'$args' without XDG_RUNTIME_DIR ended: $(cat "$WORK/app.log")"
    kill -TERM "$APP_PID"
    wait_app_exit 3 || fail "'$args' did not end on SIGTERM"
    [[ ! -s $WORK/app.log ]] || fail "'$args' without XDG_RUNTIME_DIR was not quiet: $(cat "$WORK/app.log")"
  done
  ;;
help)
  # Anywhere on the line, the text and status 0: no display needed and no lock taken. With DISPLAY
  # naming no server, a start would take the lock before it failed.
  for display in "" "$(free_display)"; do
    environment=(-u WAYLAND_DISPLAY -u DISPLAY)
    [[ -z $display ]] || environment=(-u WAYLAND_DISPLAY DISPLAY="$display")
    for args in --help -h -help --version "--help extra" "--version --delay 5" "/c --help" "--delay --version"; do
      status=0
      # shellcheck disable=SC2086 # the arguments are words
      env "${environment[@]}" timeout 10 "$ZOMKA1" $args > "$WORK/out.log" 2> "$WORK/err.log" || status=$?
      [[ $status == 0 && ! -s $WORK/err.log ]] || fail "$args (DISPLAY=$display): status $status: $(cat "$WORK/err.log")"
      case $args in
      *--version*) grep -qx 'zomka1 [0-9.]*' "$WORK/out.log" || fail "$args: $(cat "$WORK/out.log")" ;;
      *) grep -q '^usage: zomka1' "$WORK/out.log" && grep -q -- '--backdrop' "$WORK/out.log" \
        || fail "$args printed no usage: $(cat "$WORK/out.log")" ;;
      esac
      [[ -z $(find "$WORK" -name '*.lock') ]] || fail "$args (DISPLAY=$display) took the lock: $(find "$WORK" -name '*.lock')"
    done
  done
  # The usage names the settings file this run would read, wherever that is.
  XDG_CONFIG_HOME=/x "$ZOMKA1" --help > "$WORK/out.log"
  grep -qF /x/ZOMKA.INI "$WORK/out.log" || fail "the usage names no /x/ZOMKA.INI: $(cat "$WORK/out.log")"
  env -u XDG_CONFIG_HOME HOME=/h "$ZOMKA1" --help > "$WORK/out.log"
  grep -qF /h/.config/ZOMKA.INI "$WORK/out.log" || fail "the usage names no /h/.config/ZOMKA.INI: $(cat "$WORK/out.log")"
  ;;
one-copy-verbose)
  # A start while another copy runs ends at once with status 0, for hosts; it says why in one line
  # when asked with --verbose or when its stderr is a terminal, and only then.
  start_x 640x480
  write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
  start_app --no-title
  wait_covered "$BACKDROP" 20 || fail "the first copy did not come up: $(cat "$WORK/app.log")"
  for args in "" /s --verbose "--verbose --delay x" "/c -verbose"; do
    status=0
    # shellcheck disable=SC2086
    timeout 5 "$ZOMKA1" $args > "$WORK/out.log" 2> "$WORK/err.log" || status=$?
    [[ $status == 0 && ! -s $WORK/out.log ]] || fail "'$args' beside a running copy: status $status"
    case $args in
    *verbose*) [[ $(wc -l < "$WORK/err.log") == 1 ]] && grep -q '^zomka1: another copy is already running' "$WORK/err.log" \
      || fail "'$args' did not say why in one line: $(cat "$WORK/err.log")" ;;
    *) [[ ! -s $WORK/err.log ]] || fail "'$args' was not quiet: $(cat "$WORK/err.log")" ;;
    esac
  done
  status=0
  timeout 5 script -qec "$ZOMKA1" /dev/null < /dev/null > "$WORK/tty.log" 2>&1 || status=$?
  [[ $status == 0 ]] && grep -q '^zomka1: another copy is already running' "$WORK/tty.log" \
    || fail "on a terminal the second copy did not say why (status $status): $(cat "$WORK/tty.log")"
  app_running || fail "the first copy ended"
  ;;
bad-option)
  # A value that is no number is named and passed over; the saver starts with the rest, over
  # the settings file's colour.
  start_x 640x480
  write_settings HSCROLL=150 uRed=250 uGreen=250 uBlue=0 ObakeFlg=-1
  start_app --root --delay fast --backdrop 10,120,230 --window-id 0x1 --no-title
  wait_parade "$BACKDROP" 20 || fail "the saver did not come up in the option's colour: $(cat "$WORK/app.log")"
  [[ $(wc -l < "$WORK/app.log") == 1 ]] && grep -q -- '--delay' "$WORK/app.log" \
    || fail "not one line naming --delay: $(cat "$WORK/app.log")"
  ;;
no-wm-state)
  # A child of a host's window asks no window manager for anything: whoever watches the root
  # (xsecurelock does) gets no request to add a state for it.
  start_x 640x480
  write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
  # Both end with the X server.
  "$WM_STATE_WATCH" > "$WORK/watch.log" &
  mkfifo "$WORK/host.in"
  "$HOST_WINDOW" 320 240 < "$WORK/host.in" > "$WORK/host.out" &
  exec 4> "$WORK/host.in"
  for _ in {1..100}; do
    grep -q ready "$WORK/watch.log" && [[ -s $WORK/host.out ]] && break
    sleep 0.05
  done
  grep -q ready "$WORK/watch.log" && [[ -s $WORK/host.out ]] || fail "the watcher or the host window did not come up"
  XSCREENSAVER_WINDOW=$(head -n1 "$WORK/host.out") start_app --root
  wait_parade "$BACKDROP" 20 320x240+0+0 || fail "the parade did not fill the host window"
  sleep 0.5
  grep -q ' remove ' "$WORK/watch.log" || fail "the watcher saw none of Qt's window set-up"
  ! grep -q ' add \| toggle ' "$WORK/watch.log" \
    || fail "the saver asked for window states: $(grep ' add \| toggle ' "$WORK/watch.log")"
  # On its own the saver does ask for full screen and to stay on top; the watcher sees that.
  kill -TERM "$APP_PID" && wait_app_exit 3
  start_app --no-title
  wait_parade "$BACKDROP" 20 || fail "the saver did not come up on its own"
  sleep 0.5
  grep -q ' add _NET_WM_STATE_FULLSCREEN' "$WORK/watch.log" || fail "the watcher missed the full-screen request"
  ;;
*) fail "unknown case $1" ;;
esac
echo "PASS: failures $1"
