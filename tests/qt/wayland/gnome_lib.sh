# The GNOME tests' library: headless mutter, GNOME's compositor without its shell, with two
# 1280x720 virtual monitors side by side (Meta-0, Meta-1), run as nobody on a session bus of
# its own. Screenshots come through mutter's screen cast and PipeWire, input through its remote
# desktop (mutter_session.py holds both); gnome-session, on a stand-in system bus, keeps the
# idle inhibitors and starts autostart entries. Tests source this file after naming ZOMKA1.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

for tool in mutter pipewire wireplumber gdbus dbus-daemon; do
  command -v "$tool" > /dev/null || skip "$tool is not installed"
done
/usr/bin/python3 -c "import gi; gi.require_version('Gst', '1.0'); from gi.repository import Gio, Gst
Gst.init(None); assert Gst.ElementFactory.find('pipewiresrc')" 2> /dev/null \
  || skip "Python's GObject bindings, GStreamer's or its PipeWire source are not installed"
session_copy "$(dirname "${BASH_SOURCE[0]}")/mutter_session.py"

DESKTOP_NAME=mutter
IDLE_WATCH="GNOME's idle monitor" # what the idle launcher says it watches
# what shows around the title card over a window beneath: mutter paints black beneath a
# full-screen window
AROUND_TITLE=000000
OUTPUTS=(Meta-0 Meta-1)
SHOTS=$WORK/shots # nobody writes the screenshots here
GNOME_SESSION_PID=""
mkdir "$SHOTS" && chown "$SESSION_UID:$SESSION_GID" "$SHOTS"

# start_desktop: mutter with its two monitors, PipeWire, and the screen cast and remote
# desktop sessions; returns once both monitors are recorded and the keyboard and pointer
# have been warmed up.
start_desktop() {
  start_session_bus
  WAYLAND_SOCKET=wayland-gnome
  start_in_session "$WORK/mutter.log" mutter --headless --wayland --no-x11 --wayland-display "$WAYLAND_SOCKET" \
    --virtual-monitor 1280x720 --virtual-monitor 1280x720
  start_in_session "$WORK/pipewire.log" pipewire
  start_in_session "$WORK/wireplumber.log" wireplumber
  wait_for_name org.gnome.Mutter.RemoteDesktop 10 || fail "mutter did not come up: $(cat "$WORK/mutter.log")"
  session_coproc MUTTER "$WORK/mutter_session.log" "$SESSION_BIN/mutter_session.py" "${OUTPUTS[@]}"
  local reply=""
  read -r -t 10 reply <&"${MUTTER[0]}" || true
  [[ $reply == ready ]] || fail "no screen cast of mutter's monitors: $(cat "$WORK/mutter_session.log")"
  # a virtual device appears to clients only with its first event
  mutter_do key "$(key_code shift)"
  mutter_do move 1 0
}

# mutter_do ACTION...: one action of mutter_session.py; returns once it is done.
mutter_do() {
  local reply=""
  echo "$*" >&"${MUTTER[1]}"
  read -r -t 10 reply <&"${MUTTER[0]}" || true
  [[ $reply == ok ]] || fail "mutter_session.py did not do '$*': ${reply:-no answer} $(cat "$WORK/mutter_session.log")"
}

# output_shot OUTPUT FILE: that monitor's picture as PNG, without the pointer.
output_shot() {
  mutter_do shot "$1" "$SHOTS/shot.ppm"
  convert "$SHOTS/shot.ppm" "$2"
}

# key KEY...: presses and releases each key in turn (names as key_code knows them).
key() {
  local name
  for name in "$@"; do mutter_do key "$(key_code "$name")"; done
}

# pointer move DX DY | button left | wheel N
pointer() {
  case $1 in
  move) mutter_do move "$2" "$3" ;;
  button) [[ $2 == left ]] && mutter_do button 272 ;;
  wheel) mutter_do wheel "$2" ;;
  *) fail "no pointer action $*" ;;
  esac
}

# start_gnome_session AUTOSTART_FOLDER: gnome-session with a session of no components of its
# own, on a stand-in system bus (it ends without one); it starts the entries in the folder.
start_gnome_session() {
  as_nobody dbus-daemon --session --address="unix:path=$SESSION_RUN/system-bus" --fork --print-pid > /dev/null \
    || fail "no stand-in system bus"
  SESSION_ENV+=(DBUS_SYSTEM_BUS_ADDRESS="unix:path=$SESSION_RUN/system-bus")
  mkdir -p "$XDG_CONFIG_HOME/gnome-session/sessions"
  printf '[GNOME Session]\nName=zomka1 test\nRequiredComponents=\n' \
    > "$XDG_CONFIG_HOME/gnome-session/sessions/zomka1-test.session"
  start_in_session "$WORK/gnome-session.log" /usr/libexec/gnome-session-binary --builtin \
    --session=zomka1-test --autostart="$1"
  GNOME_SESSION_PID=$!
  wait_for_name org.gnome.SessionManager 10 || fail "gnome-session did not come up: $(cat "$WORK/gnome-session.log")"
}

# start_inhibitor: an idle inhibitor held in gnome-session, as GNOME's applications hold them
# (gnome-session-inhibit); INHIBITOR_PID is its process. Starts gnome-session if need be.
start_inhibitor() {
  [[ -n ${GNOME_SESSION_PID:-} ]] || start_gnome_session "$WORK/no-autostart"
  start_in_session "$WORK/inhibitor.log" gnome-session-inhibit --inhibit idle --inhibit-only
  INHIBITOR_PID=$!
  local deadline=$((SECONDS + 5))
  until as_nobody gdbus call --session -d org.gnome.SessionManager -o /org/gnome/SessionManager \
    -m org.gnome.SessionManager.IsInhibited 8 | grep -q true; do
    ((SECONDS < deadline)) || fail "gnome-session holds no idle inhibitor: $(cat "$WORK/inhibitor.log")"
    sleep 0.1
  done
}

# start_lock_stand_in: GNOME Shell's lock (org.gnome.ScreenSaver), stood in for (../idle/lib.sh's
# start_stand_in), in a session that gnome-session runs.
start_lock_stand_in() {
  start_gnome_session "$WORK/no-autostart"
  start_stand_in --gnome
}
