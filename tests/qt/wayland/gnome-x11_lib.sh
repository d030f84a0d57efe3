# GNOME on X11, as far as these tests need it: mutter as the window manager of an Xvfb screen
# of 1280x720, as nobody on a session bus of its own. Screenshots and keys are X's own
# (import, xdotool). Tests source this file after naming ZOMKA1.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

for tool in mutter Xvfb xdotool import gdbus dbus-daemon; do
  command -v "$tool" > /dev/null || skip "$tool is not installed"
done

DESKTOP_NAME="mutter on X11"
IDLE_WATCH="GNOME's idle monitor" # what the idle launcher says it watches, on X11 too
OUTPUTS=(screen)

# start_desktop: the X server and mutter managing it; returns once mutter serves its D-Bus
# interfaces.
start_desktop() {
  start_x 1280x720
  SESSION_ENV+=(DISPLAY="$DISPLAY")
  start_session_bus
  start_in_session "$WORK/mutter.log" mutter --x11 --replace
  wait_for_name org.gnome.Mutter.IdleMonitor 10 || fail "mutter did not come up: $(cat "$WORK/mutter.log")"
}

# output_shot OUTPUT FILE: the screen's picture as PNG.
output_shot() { import -window root "$2"; }

# key KEY...: presses and releases each key in turn.
key() { xdotool key "$@"; }
