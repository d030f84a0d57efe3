#!/usr/bin/env bash
# The settings dialog on a real X server, driven from the keyboard:
# settings_dialog.sh CASE
source "$(dirname "$0")/lib.sh"

# The dialog's client area is 284 x 241, centred on the 640 x 480 screen.
DIALOG_X=178
DIALOG_Y=120
NAVY=000080

wait_dialog() {
  wait_pixel $((DIALOG_X + 2)) $((DIALOG_Y + 2)) "$NAVY" 10 || fail "the dialog did not show: $(cat "$WORK/app.log")"
  sleep 0.3 # the keyboard focus follows the first paint
}

keys() { xdotool key --delay 30 "$@"; sleep 0.3; }

# back KEYS...: the keys that end on 戻る; the program is then gone at once, its lock file with it.
back() {
  xdotool key --delay 30 "${@:1:$#-1}"
  sleep 0.3
  local pressed
  pressed=$(now_ms)
  xdotool key "${@: -1}"
  # A bound for a loaded machine, not a benchmark: the window goes in about 0.1 s.
  wait_app_exit 0.5 "$pressed" || fail "the program outlived 戻る by 0.5 s"
  [[ $APP_STATUS == 0 ]] || fail "exit status $APP_STATUS"
  [[ -z $(lock_files) ]] || fail "the lock file stayed: $(lock_files)"
}

start_x 640x480

case $1 in
save)
  start_app /c
  wait_dialog
  [[ -n $(lock_files) ]] || fail "no lock file in $XDG_RUNTIME_DIR while the dialog is open"
  walk_dialog keys
  expected=$WORK/expected.ini
  walk_saved "$expected"
  # The save follows the key press; a loaded machine may take a moment to get there.
  deadline=$((SECONDS + 5))
  until cmp -s "$XDG_CONFIG_HOME/ZOMKA.INI" "$expected" || ((SECONDS >= deadline)); do sleep 0.1; done
  cmp "$XDG_CONFIG_HOME/ZOMKA.INI" "$expected" \
    || fail "the settings file holds: $(od -c "$XDG_CONFIG_HOME/ZOMKA.INI" | head -20)"
  # the preview box, 41 x 49 at (8, 88), shows the new colour
  [[ $(pixel $((DIALOG_X + 28)) $((DIALOG_Y + 112))) == 03C9FF ]] || fail "the preview does not show 3, 201, 255"
  app_running || fail "saving closed the dialog"
  keys Tab Right                           # speed: 1000, not saved
  back shift+Tab shift+Tab shift+Tab space # back past 設定を保存 and ヘルプ to 戻る
  cmp "$XDG_CONFIG_HOME/ZOMKA.INI" "$expected" || fail "戻る changed the settings file"
  ;;
help)
  start_app /c
  wait_dialog
  keys Tab space                           # ヘルプ
  help=$(xdotool search --sync --onlyvisible --name 'ゾムカ君の行進 ヘルプ' | head -n1)
  [[ -n $help ]] || fail "no help window"
  app_running || fail "help ended the program"
  dialog=$(xdotool search --onlyvisible --name 'せっていがめん' | head -n1)
  [[ -n $dialog ]] || fail "the dialog went away"
  [[ $(xdotool getwindowfocus) == "$help" ]] || fail "the help window does not have the keyboard"
  keys Escape
  [[ -z $(xdotool search --onlyvisible --name 'ゾムカ君の行進 ヘルプ') ]] || fail "Escape did not close the help"
  [[ $(xdotool getwindowfocus) == "$dialog" ]] || fail "the dialog did not get the keyboard back"
  back shift+Tab space                     # from ヘルプ back to 戻る
  [[ ! -e $XDG_CONFIG_HOME/ZOMKA.INI ]] || fail "the settings file was written"
  ;;
*) fail "unknown case $1" ;;
esac
echo "PASS: settings dialog $1"
