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

# wait_walk_saved FILE: the settings file comes to hold what the walk saves; FILE gets a copy.
wait_walk_saved() {
  walk_saved "$1"
  # The save follows the key press; a loaded machine may take a moment to get there.
  local deadline=$((SECONDS + 5))
  until cmp -s "$XDG_CONFIG_HOME/ZOMKA.INI" "$1" || ((SECONDS >= deadline)); do sleep 0.1; done
  cmp "$XDG_CONFIG_HOME/ZOMKA.INI" "$1" \
    || fail "the settings file holds: $(od -c "$XDG_CONFIG_HOME/ZOMKA.INI" | head -20)"
}

start_x 640x480

case $1 in
save)
  start_app /c
  wait_dialog
  [[ -n $(lock_files) ]] || fail "no lock file in $XDG_RUNTIME_DIR while the dialog is open"
  walk_dialog keys
  expected=$WORK/expected.ini
  wait_walk_saved "$expected"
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
beside-saver)
  # A dialog left open keeps no saver out: one starts beside it, on the settings it saved (the walk
  # sets ghost mode and 3, 201, 255). A second dialog or saver still ends at once, quietly.
  start_app /c
  wait_dialog
  walk_dialog keys
  wait_walk_saved "$WORK/expected.ini"
  dialog=$APP_PID
  start_app --no-title
  wait_parade 03C9FF 20 "" ghost || fail "no saver beside the dialog: $(cat "$WORK/app.log")"
  for args in /c ""; do
    status=0
    started=$(now_ms)
    # shellcheck disable=SC2086
    timeout 5 "$ZOMKA1" $args > "$WORK/second.log" 2>&1 || status=$?
    [[ $status == 0 && ! -s $WORK/second.log ]] \
      || fail "a second copy '$args' ended with status $status: $(cat "$WORK/second.log")"
    (($(now_ms) - started < 2000)) || fail "a second copy '$args' did not end at once"
  done
  timeout 5 script -qec "$ZOMKA1 /c" /dev/null < /dev/null > "$WORK/tty.log" 2>&1 || true
  grep -q '^zomka1: the settings dialog is open already' "$WORK/tty.log" \
    || fail "on a terminal a second dialog did not say why: $(cat "$WORK/tty.log")"
  xdotool key a
  wait_app_exit 3 || fail "a key did not end the saver"
  APP_PID=$dialog
  app_running || fail "the dialog ended with the saver"
  [[ $(lock_files | wc -l) == 1 ]] || fail "not only the dialog's lock file is left: $(lock_files)"
  ;;
*) fail "unknown case $1" ;;
esac
echo "PASS: settings dialog $1"
