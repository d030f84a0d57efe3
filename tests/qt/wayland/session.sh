# The session every Wayland test runs in: an unprivileged user (compositors refuse root, or
# should not have it) with a home and a runtime folder of the test's own, a copy of the
# program, and the end of everything that ran there. The desktop's own library (lib.sh for
# sway and weston, gnome_lib.sh, kde_lib.sh, gnome-x11_lib.sh) sources this file. The settings file and the on-screen
# checks are the end-to-end library's.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

SKIP=77
skip() { echo "SKIP: $*"; exit $SKIP; }
[[ $(id -u) == 0 ]] || skip "needs root, to run the compositor as nobody"
command -v setpriv > /dev/null || skip "setpriv is not installed"

# nobody owns the session's home and runtime folder, and runs copies of the programs: the
# build tree may not be readable by it.
SESSION_USER=nobody
SESSION_UID=$(id -u "$SESSION_USER")
SESSION_GID=$(id -g "$SESSION_USER")
SESSION_BIN=$WORK/bin
SESSION_HOME=$WORK/home
SESSION_RUN=$WORK/xdg-run
SESSION_ZOMKA1=$SESSION_BIN/zomka1
SESSION_ENV=() # more VAR=VALUE for every command in the session, QT_QPA_PLATFORM=wayland say
WAYLAND_SOCKET=""
SWAY_SOCKET=""
SESSION_BUS="" # the session's D-Bus, where the compositor has one
BEFORE_END=()  # what to close gently before the session ends: devices, say

chmod 711 "$WORK"
mkdir -p "$SESSION_BIN" "$SESSION_HOME/config" "$SESSION_RUN"
cp "$ZOMKA1" "$SESSION_BIN/"
cp "$(dirname "$ZOMKA1")"/*.hlp "$SESSION_BIN/" 2> /dev/null || true
chmod -R a+rX "$SESSION_BIN"
chown -R "$SESSION_UID:$SESSION_GID" "$SESSION_HOME" "$SESSION_RUN"
chmod 700 "$SESSION_HOME" "$SESSION_RUN"
# write_settings puts the settings file here; as_nobody hands it to nobody before each command.
export XDG_CONFIG_HOME=$SESSION_HOME/config

# session_copy FILE...: copies of the files in the session's folder of programs.
session_copy() {
  cp "$@" "$SESSION_BIN/"
  chmod -R a+rX "$SESSION_BIN"
}

# as_nobody CMD...: runs CMD as nobody in the session, in a clean environment without DISPLAY,
# so nothing can fall back to X.
as_nobody() {
  session_command "$@"
  "${SESSION_COMMAND[@]}"
}

# session_command CMD...: SESSION_COMMAND is what as_nobody runs; it execs all the way to CMD.
session_command() {
  # The session's own programs make and remove files here (KWin's lock files) while this runs:
  # one gone before chown reached it is no failure, a file of root's left behind is.
  chown -R "$SESSION_UID:$SESSION_GID" "$XDG_CONFIG_HOME" 2> /dev/null \
    || [[ -z $(find "$XDG_CONFIG_HOME" -user 0 2> /dev/null) ]]
  SESSION_COMMAND=(setpriv --reuid="$SESSION_UID" --regid="$SESSION_GID" --clear-groups
    env -i PATH=/usr/local/bin:/usr/bin:/bin LC_ALL=C.UTF-8 HOME="$SESSION_HOME"
    XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_RUNTIME_DIR="$SESSION_RUN"
    ${WAYLAND_SOCKET:+WAYLAND_DISPLAY="$WAYLAND_SOCKET"} ${SWAY_SOCKET:+SWAYSOCK="$SWAY_SOCKET"}
    ${SESSION_BUS:+DBUS_SESSION_BUS_ADDRESS="$SESSION_BUS"} "${SESSION_ENV[@]}" "$@")
}

# start_in_session LOG CMD...: as_nobody in the background, its output in LOG; $! is CMD's own
# process ("swayidle timeout 2 $SESSION_ZOMKA1" say).
start_in_session() {
  local log=$1
  shift
  session_command "$@"
  "${SESSION_COMMAND[@]}" > "$log" 2>&1 &
}

# session_coproc NAME LOG CMD...: CMD in the session in the background, talked to as bash's
# coproc would (read its answers from ${NAME[0]}, write to it on ${NAME[1]}), but any number
# at once; its stderr goes to LOG.
session_coproc() {
  local name=$1 log=$2 to from
  shift 2
  mkfifo "$WORK/$name.in" "$WORK/$name.out"
  session_command "$@"
  "${SESSION_COMMAND[@]}" < "$WORK/$name.in" > "$WORK/$name.out" 2>> "$log" &
  exec {to}> "$WORK/$name.in" {from}< "$WORK/$name.out"
  declare -g -a "$name=($from $to)"
}

# start_session_bus: a D-Bus session bus of the session's own, for the commands after it.
start_session_bus() {
  as_nobody dbus-daemon --session --address="unix:path=$SESSION_RUN/bus" --fork --print-pid > /dev/null \
    || fail "no session bus"
  SESSION_BUS=unix:path=$SESSION_RUN/bus
}

# wait_for_name NAME SECONDS: true once NAME is owned on the session bus.
wait_for_name() {
  local deadline=$((SECONDS + $2))
  until as_nobody gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
    -m org.freedesktop.DBus.NameHasOwner "$1" 2> /dev/null | grep -q true; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# start_app [ARGS...]: runs the program's copy as nobody in the session, in the background; its
# output in $WORK/app.log.
start_app() {
  start_in_session "$WORK/app.log" "$SESSION_ZOMKA1" "$@"
  APP_PID=$!
}

# start_test_window [--inhibit-idle]: a grey window of 400x200 in the session, shown (the
# test_window client, which holds it until killed); TEST_WINDOW_PID is its process.
start_test_window() {
  [[ -x ${TEST_WINDOW:-} ]] || skip "no test_window client (wayland-protocols is needed to build it)"
  session_copy "$TEST_WINDOW"
  start_in_session "$WORK/test_window.log" "$SESSION_BIN/test_window" "$@"
  TEST_WINDOW_PID=$!
  local deadline=$((SECONDS + 5))
  until [[ $(head -n1 "$WORK/test_window.log" 2> /dev/null) == ready ]]; do
    kill -0 "$TEST_WINDOW_PID" 2> /dev/null || fail "the test window ended: $(cat "$WORK/test_window.log")"
    ((SECONDS < deadline)) || fail "the test window did not show"
    sleep 0.05
  done
}

# key_code NAME: the evdev code of a key the tests press, for devices that take codes.
key_code() {
  case $1 in
  Escape) echo 1 ;;
  a) echo 30 ;;
  shift) echo 42 ;;
  *) fail "no key code for $1" ;;
  esac
}

# title_box SHOT: where the title card shows in that picture of one output, "WxH+X+Y": the
# box around the pure blue of its picture's edge, a colour no desktop here shows. Empty
# when none shows.
title_box() {
  convert "$1" -alpha off -fill black +opaque '#0000FF' -fill white -opaque '#0000FF' \
    -bordercolor black -border 1 -trim -format '%wx%h%X%Y' info: 2> /dev/null \
    | awk -F'[x+]' '$1 > 1 { printf "%dx%d+%d+%d\n", $1, $2, $3 - 1, $4 - 1 }'
}

# centred_title SHOT [S]: the title card in that picture of one output is its picture at
# scale S (1 unless told), in the picture's own colours, and stands in the middle of the
# output within a pixel; says why not on stderr.
centred_title() {
  local scale=${2:-1} box size w h x y
  box=$(title_box "$1")
  size=$(identify -format '%wx%h' "$1")
  IFS='x+' read -r w h x y <<< "${box:-0x0+0+0}"
  if ((w != 255 * scale || h != 125 * scale)); then
    echo "no title card of $((255 * scale))x$((125 * scale)) in the picture (blue edge: ${box:-none})" >&2
    return 1
  fi
  if (((2 * x + w - ${size%x*}) ** 2 > 4 || (2 * y + h - ${size#*x}) ** 2 > 4)); then
    echo "the title card is at $box on $size, not in the middle" >&2
    return 1
  fi
  region "$1" "$box" "$WORK/title-only.png"
  only_colours "$WORK/title-only.png" $PICTURE_COLOURS || { echo "the title card holds blended colours" >&2; return 1; }
}

# around_title SHOT COLOUR: the pixels a little way out from each side of the title card show
# that colour.
around_title() {
  local w h x y point colour
  IFS='x+' read -r w h x y <<< "$(title_box "$1")"
  for point in "$((x - 8))+$((y + h / 2))" "$((x + w + 7))+$((y + h / 2))" "$((x + w / 2))+$((y - 8))" \
    "$((x + w / 2))+$((y + h + 7))"; do
    colour=$(convert "$1" -crop "1x1+$point" -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p')
    [[ ${colour^^} == "$2" ]] || fail "around the title card at $point: #$colour, not #$2"
  done
}

# wait_centred_title SECONDS: true once a screenshot (of SHOT_OUTPUT, where the library takes
# one output at a time) shows the title card in the middle, as centred_title asks; false at
# the deadline, or at once should the program have ended, saying what the first card seen
# was like.
wait_centred_title() {
  local deadline=$((SECONDS + $1))
  rm -f "$WORK/title.seen"
  until screenshot "$WORK/title.png" && centred_title "$WORK/title.png" 2> "$WORK/title.why"; do
    [[ -s $WORK/title.seen || -z $(title_box "$WORK/title.png") ]] || mv "$WORK/title.why" "$WORK/title.seen"
    if ! app_running || ((SECONDS >= deadline)); then
      { cat "$WORK/title.seen" 2> /dev/null || cat "$WORK/title.why"; } >&2
      return 1
    fi
    sleep 0.1
  done
}

# Ends everything that runs in the session, whoever started it (the saver's children, what
# the compositor or an idle daemon launched): each such process has the session's runtime
# folder in its environment, a path made for this test alone.
end_session() {
  local closer pass pid
  for closer in "${BEFORE_END[@]}"; do "$closer"; done
  for pass in TERM KILL; do
    for pid in $(session_pids); do kill -"$pass" "$pid" 2> /dev/null || true; done
    for _ in {1..40}; do [[ -z $(session_pids) ]] && break; sleep 0.05; done
  done
  wait 2> /dev/null || true
  APP_PID=""
}

session_pids() {
  grep -lszx "XDG_RUNTIME_DIR=$SESSION_RUN" /proc/[0-9]*/environ | sed 's|^/proc/\([0-9]*\)/environ$|\1|' \
    | grep -vx -e "$$" -e "$BASHPID" || true
}

cleanup() {
  [[ -z $XVFB_PID ]] || kill "$XVFB_PID" 2> /dev/null || true # an X server of start_x's
  end_session
  rm -rf "$WORK"
}
# A test stopped by a signal cleans up too: the compositor would otherwise outlive it.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
