#!/usr/bin/env bash
# The settings dialog natively on headless sway, driven from the keyboard as on X: the same
# walk writes the same bytes, and help opens.
source "$(dirname "$0")/lib.sh"

SECTION=$'[\x83\x5D\x83\x80\x83\x4A\x8C\x4E\x82\xCC\x8D\x73\x90\x69\x83\x58\x83\x4E\x83\x8A\x81\x5B\x83\x93\x83\x5A\x81\x5B\x83\x6F\x81\x5B]'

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

# The focus starts on 戻る; the bars follow 戻る, ヘルプ and 設定を保存.
key Tab Tab Tab End Left        # speed: 1000, then 999
key Tab Home Right Right Right  # red: 0, then 3
key Tab Next                    # green: 200 + 1
key Tab End                     # blue: 255
key Tab Tab space               # past the preview to ghost mode: set
key Tab Tab Tab space           # round to 設定を保存
expected=$WORK/expected.ini
printf '%s\r\nHSCROLL=999\r\nuRed=3\r\nuGreen=201\r\nuBlue=255\r\nObakeFlg=0\r\n' "$SECTION" > "$expected"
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
