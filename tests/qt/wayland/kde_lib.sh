# The KDE tests' library: headless KWin with two 1280x720 virtual outputs side by side
# (Virtual-0, Virtual-1), run as nobody on a session bus of its own. Screenshots come through
# KWin's ScreenShot2 service (kwin_screenshot.py), keys and the pointer through its fake-input
# protocol (the fake_input client); both are open to any client in this KWin. Tests source
# this file after naming ZOMKA1 and FAKE_INPUT.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

for tool in kwin_wayland gdbus dbus-daemon convert; do
  command -v "$tool" > /dev/null || skip "$tool is not installed"
done
[[ -x ${FAKE_INPUT:-} ]] || skip "no fake_input client (plasma-wayland-protocols is needed to build it)"
/usr/bin/python3 -c "from gi.repository import Gio" 2> /dev/null || skip "Python's GObject bindings are not installed"
# kwin_wayland carries a file capability (cap_sys_resource) that a container's bounding set may
# lack, and then it cannot be run at all; a copy carries none.
session_copy "$(command -v kwin_wayland)" "$FAKE_INPUT" "$(dirname "${BASH_SOURCE[0]}")/kwin_screenshot.py"

DESKTOP_NAME=kwin
IDLE_WATCH="the compositor's ext-idle-notify-v1" # what the idle launcher says it watches
# what shows around the title card over a window beneath: that window (KWin centres it too)
AROUND_TITLE=808080
OUTPUTS=(Virtual-0 Virtual-1)
SHOTS=$WORK/shots # nobody writes the screenshots here
KWIN_PID=""
mkdir "$SHOTS" && chown "$SESSION_UID:$SESSION_GID" "$SHOTS"

# start_desktop: KWin with its two outputs, without its lock screen (which would answer on
# org.freedesktop.ScreenSaver, the stand-in's); returns once it serves
# screenshots and the keyboard and pointer have been warmed up.
start_desktop() {
  start_session_bus
  WAYLAND_SOCKET=wayland-kde
  start_in_session "$WORK/kwin.log" env KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
    "$SESSION_BIN/kwin_wayland" --virtual --width 1280 --height 720 --output-count 2 --socket "$WAYLAND_SOCKET" \
    --no-lockscreen
  KWIN_PID=$!
  wait_for_name org.kde.KWin 20 || fail "KWin did not come up: $(cat "$WORK/kwin.log")"
  local deadline=$((SECONDS + 10))
  until output_shot "${OUTPUTS[1]}" "$WORK/kwin.png" 2> "$WORK/shot.err"; do
    kill -0 "$KWIN_PID" 2> /dev/null || fail "KWin ended: $(cat "$WORK/kwin.log")"
    ((SECONDS < deadline)) || fail "KWin gives no screenshots: $(cat "$WORK/shot.err")"
    sleep 0.1
  done
  session_coproc FAKE "$WORK/fake_input.log" "$SESSION_BIN/fake_input"
  # a device appears to clients only with its first event
  fake_do key "$(key_code shift)"
  fake_do move 1 0
}

# fake_do ACTION...: one action of the fake_input client; returns once KWin has handled it.
fake_do() {
  local reply=""
  echo "$*" >&"${FAKE[1]}"
  read -r -t 5 reply <&"${FAKE[0]}" || true
  [[ $reply == ok ]] || fail "fake_input did not do '$*': $(cat "$WORK/fake_input.log")"
}

# output_shot OUTPUT FILE: that output's picture as PNG, without the pointer.
output_shot() {
  as_nobody "$SESSION_BIN/kwin_screenshot.py" "$1" "$SHOTS/shot.png" && mv "$SHOTS/shot.png" "$2"
}

# key KEY...: presses and releases each key in turn (names as key_code knows them).
key() {
  local name
  for name in "$@"; do fake_do key "$(key_code "$name")"; done
}

# pointer move DX DY | button left|right|middle | wheel N
pointer() { fake_do "$@"; }

# start_inhibitor: a window holding an idle inhibitor, as a video player does; INHIBITOR_PID
# is its process.
start_inhibitor() {
  start_test_window --inhibit-idle
  INHIBITOR_PID=$TEST_WINDOW_PID
}

# start_lock_stand_in: KDE's lock (org.freedesktop.ScreenSaver, which KWin serves without
# --no-lockscreen) and its power manager, stood in for (../idle/lib.sh's start_stand_in).
start_lock_stand_in() { start_stand_in; }
