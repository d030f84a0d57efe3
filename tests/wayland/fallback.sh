#!/usr/bin/env bash
# WAYLAND_DISPLAY names a compositor that is gone (a stale session's variable), and DISPLAY
# an X server that answers: the saver runs on X.
source "$(dirname "$0")/../e2e/lib.sh"

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230

start_x 640x480
write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
: > "$XDG_RUNTIME_DIR/wayland-9" # a socket file's name, nobody listening
WAYLAND_DISPLAY=wayland-9 start_app
deadline=$((SECONDS + 20))
until covered "$BACKDROP"; do
  app_running || fail "the saver ended, status $(wait "$APP_PID"; echo $?): $(cat "$WORK/app.log")"
  ((SECONDS < deadline)) || fail "the saver did not cover the X screen: $(cat "$WORK/app.log")"
  sleep 0.2
done
xdotool key a
wait_app_exit 3 || fail "a key did not end the saver"
echo "PASS: wayland fallback to X"
