#!/usr/bin/env bash
# The settings dialog natively on headless sway, driven from the keyboard as on X: the same
# walk writes the same bytes, and help opens.
source "$(dirname "$0")/lib.sh"

start_sway
start_app /c
deadline=$((SECONDS + 10))
until sway_windows | grep -q 'せっていがめん'; do
  app_running || fail "the dialog ended: $(cat "$WORK/app.log")"
  ((SECONDS < deadline)) || fail "the dialog did not show: $(sway_windows)"
  sleep 0.1
done
sleep 0.5 # the keyboard focus follows the first paint
read -r _ _ _ w h full _ <<< "$(sway_windows | grep 'せっていがめん')"
((full == 0 && w < 640 && h < 480)) || fail "the dialog is not a small window: $(sway_windows)"
[[ $(sway_msg -r -t get_tree | jq -r '.. | objects | select(.name? == "せっていがめん") | .type') == floating_con ]] \
  || fail "sway does not float the dialog, so it is not of one fixed size"

walk_dialog key
expected=$WORK/expected.ini
walk_saved "$expected"
# The save follows the key press; a loaded machine may take a moment to get there.
deadline=$((SECONDS + 5))
until cmp -s "$XDG_CONFIG_HOME/ZOMKA.INI" "$expected" || ((SECONDS >= deadline)); do sleep 0.1; done
cmp "$XDG_CONFIG_HOME/ZOMKA.INI" "$expected" \
  || fail "the settings file holds: $(od -c "$XDG_CONFIG_HOME/ZOMKA.INI" 2>&1 | head -20)"
app_running || fail "saving closed the dialog"
key shift+Tab space             # ヘルプ
deadline=$((SECONDS + 10))
until sway_windows | grep -q 'ゾムカ君の行進 ヘルプ'; do
  ((SECONDS < deadline)) || fail "no help window: $(sway_windows)"
  sleep 0.1
done
app_running || fail "help ended the program"
# The help does not cover the dialog: it lies beside it, or beneath it in sway's stacking (a tiled
# window under a floating one), and the dialog's title band shows.
windows() { sway_msg -r -t get_tree | jq -c '[.. | objects | select(.pid?)]'; }
window() { windows | jq -c --arg name "$1" '.[] | select(.name == $name) | {type, focused, x: (.rect.x + .window_rect.x), y: (.rect.y + .window_rect.y), w: .window_rect.width, h: .window_rect.height}'; }
help=$(window 'ゾムカ君の行進 ヘルプ') dialog=$(window 'せっていがめん')
jq -e -n --argjson h "$help" --argjson d "$dialog" '($h.type == "con" and $d.type == "floating_con")
  or $h.x >= $d.x + $d.w or $h.x + $h.w <= $d.x or $h.y >= $d.y + $d.h or $h.y + $h.h <= $d.y' > /dev/null \
  || fail "the help covers the dialog: help $help, dialog $dialog"
[[ $(pixel $(($(jq .x <<< "$dialog") + 2)) $(($(jq .y <<< "$dialog") + 2))) == 000080 ]] \
  || fail "the dialog's title band does not show beside the help"
key Escape                      # closes the help; the dialog has the keyboard again
[[ -z $(window 'ゾムカ君の行進 ヘルプ') ]] || fail "Escape did not close the help: $(sway_windows)"
[[ $(window 'せっていがめん' | jq .focused) == true ]] || fail "the dialog did not get the focus back"
key shift+Tab space             # from ヘルプ back to 戻る
wait_app_exit 3 || fail "戻る did not end the program"
[[ $APP_STATUS == 0 ]] || fail "exit status $APP_STATUS"
echo "PASS: wayland settings dialog"
