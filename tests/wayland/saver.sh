#!/usr/bin/env bash
# The saver on headless sway, natively (no X server in reach): saver.sh CASE
source "$(dirname "$0")/lib.sh"

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230

wait_saver() {
  local output
  for output in HEADLESS-1 HEADLESS-2; do
    SHOT_OUTPUT=$output wait_covered "$BACKDROP" 20 \
      || fail "the saver did not cover $output in #$BACKDROP: $(cat "$WORK/app.log")"
  done
}

start_sway
write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
start_app

case $1 in
cover-key)
  wait_saver
  [[ $(sway_windows | awk '$6 == 1 { print $2, $3, $4, $5 }') == $'0 0 1280 720\n1280 0 1280 720' ]] \
    || fail "not one full-screen window per output: $(sway_windows)"
  key a
  wait_app_exit 3 || fail "a key did not end the saver"
  [[ $APP_STATUS == 0 ]] || fail "exit status $APP_STATUS"
  covered 3F3F3F || fail "the saver left something on the screen"
  ;;
movement)
  wait_saver
  pointer abs 640 360 2560 720 && sleep 0.3
  pointer move 1 0 && sleep 0.3
  pointer move 0 1 && sleep 1
  app_running || fail "a one-pixel move ended the saver"
  pointer move 10 0
  wait_app_exit 3 || fail "a ten-pixel move did not end the saver"
  ;;
click)
  wait_saver
  pointer abs 1920 360 2560 720 && sleep 0.3
  app_running || fail "placing the pointer ended the saver"
  pointer button right
  wait_app_exit 3 || fail "a click on the second output did not end the saver"
  ;;
*) fail "unknown case $1" ;;
esac
echo "PASS: wayland saver $1"
