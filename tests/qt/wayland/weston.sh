#!/usr/bin/env bash
# The saver on headless weston, a compositor other than sway. Weston offers no seat here, so
# no input: the saver is ended by SIGTERM.
source "$(dirname "$0")/lib.sh"

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230

start_weston
write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
start_app --no-title
wait_covered "$BACKDROP" 20 || fail "the saver did not cover weston's output in #$BACKDROP: $(cat "$WORK/app.log")"
[[ $(identify -format '%wx%h' "$WORK/shot.png") == 1280x720 ]] || fail "weston's output is not 1280x720"
kill -TERM "$APP_PID"
wait_app_exit 3 || fail "SIGTERM did not end the saver"
[[ $APP_STATUS == $((128 + $(kill -l TERM))) ]] || fail "exit status $APP_STATUS after SIGTERM, not death by it"
echo "PASS: wayland weston"
