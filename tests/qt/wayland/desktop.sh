#!/usr/bin/env bash
# The saver on a headless desktop other than sway, natively: desktop.sh gnome|kde CASE
source "$(dirname "$0")/$1_lib.sh"

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230

# screenshot FILE: one output's picture (SHOT_OUTPUT, else the first), for the checks of the
# end-to-end library; region_shot FILE WxH+X+Y: a part of it.
screenshot() { output_shot "${SHOT_OUTPUT:-${OUTPUTS[0]}}" "$1"; }
region_shot() { screenshot "$1" && region "$1" "$2" "$1"; }

start_desktop
write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1

case $2 in
saver)
  # the title in the middle of the first output, over a window where one can be shown, and
  # what the desktop shows around it; then a parade on each output; a key ends it
  [[ -z ${AROUND_TITLE:-} ]] || start_test_window
  start_app
  why=$(wait_centred_title 10 2>&1) || fail "no title card in the middle of ${OUTPUTS[0]}: $why $(cat "$WORK/app.log")"
  [[ -z ${AROUND_TITLE:-} ]] || around_title "$WORK/title.png" "$AROUND_TITLE"
  for output in "${OUTPUTS[@]}"; do
    SHOT_OUTPUT=$output wait_parade "$BACKDROP" 20 1280x720+0+0 || fail "no parade marching on $output"
  done
  key a
  wait_app_exit 3 || fail "a key did not end the saver"
  [[ $APP_STATUS == 0 ]] || fail "exit status $APP_STATUS"
  [[ ! -s $WORK/app.log ]] || fail "the saver complained: $(cat "$WORK/app.log")"
  ;;
*) fail "unknown case $2" ;;
esac
echo "PASS: $DESKTOP_NAME $2"
