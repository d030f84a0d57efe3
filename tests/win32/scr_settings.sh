#!/usr/bin/env bash
# zomka1.scr's settings dialog under Wine on an X server of its own: "/c"
# shows it centred in navy, the keyboard walk of the Linux test writes the
# same bytes into %APPDATA%\zomka1\ZOMKA.INI, the preview follows a dragged
# thumb, 戻る ends it and writes nothing; no argument opens it too, with the
# focus on 戻る and Enter and Escape doing nothing; "/c:HWND" opens it owned
# by that window, which is disabled meanwhile; a second dialog ends at once,
# a saver runs beside it; a save that fails says so and leaves the dialog open.
#   scr_settings.sh WINE_DIR SCR PREVIEW_HOST
wine_dir=$1 scr=$2 preview_host=$3
here=$(dirname "$0")
ZOMKA1=$here/wine_prefix.sh
source "$here/../qt/e2e/lib.sh"

NAVY=000080
settings=$wine_dir/prefix/drive_c/users/$(whoami)/AppData/Roaming/zomka1

keys() { xdotool key --delay 30 "$@"; sleep 0.3; }

# dialogs: the visible windows named せっていがめん, the dialog's message box included.
dialogs() { xdotool search --onlyvisible --name 'せっていがめん' 2> /dev/null || true; }

# wait_dialog: the dialog's client area shows; sets DIALOG (its window), X and Y.
wait_dialog() {
  local deadline=$((SECONDS + 30))
  until DIALOG=$(dialogs | head -n1) && [[ -n $DIALOG ]]; do
    app_running || fail "the program ended before its dialog showed: $(cat "$WORK/app.log")"
    ((SECONDS < deadline)) || fail "no window named せっていがめん"
    sleep 0.2
  done
  eval "$(xdotool getwindowgeometry --shell "$DIALOG")"
  [[ $WIDTH == 284 && $HEIGHT == 241 ]] || fail "the client area is ${WIDTH}x$HEIGHT, not 284 x 241"
  wait_pixel $((X + 2)) $((Y + 2)) "$NAVY" 10 || fail "the dialog is not navy: #$(pixel $((X + 2)) $((Y + 2)))"
  sleep 0.5 # the keyboard focus follows the first paint
}

# preview: the preview box, 41 x 49 at (8, 88) in the client area, in the middle.
preview() { pixel $((X + 28)) $((Y + 112)); }

start_x 640x480 -br
"$ZOMKA1" settle "$wine_dir"
rm -rf "$settings"

# A first run: the defaults, centred. The design's 284 x 241 is the client
# area; centring places the frame's corner at 178, 120, the client area
# inside it by the frame's width and the caption's height.
start_app run "$wine_dir" "$scr" /c
wait_dialog
((X >= 178 && X <= 186 && Y >= 120 && Y <= 160)) || fail "the client area is at $X, $Y, not centred"
[[ $(preview) == C8C8FA ]] || fail "the preview does not show 200, 200, 250: #$(preview)"
# The labels' and the check box's back colours, where no text lies. The R, G
# and B tiles overlap by a row: the one higher in the stacking order shows.
for spot in "57 103 FF0000" "57 119 008000" "57 135 0000FF" "56 104 FF0000" "56 120 0000FF" "8 160 C0C0C0" \
    "16 176 808080" "271 57 000080"; do
  read -r x y colour <<< "$spot"
  [[ $(pixel $((X + x)) $((Y + y))) == "$colour" ]] ||
    fail "the client area's $x, $y shows #$(pixel $((X + x)) $((Y + y))), not #$colour"
done
screenshot "$WORK/dialog.png"
first=$APP_PID

# A second dialog ends at once and leaves the first.
start=$SECONDS
timeout 20 "$ZOMKA1" run "$wine_dir" "$scr" /c > "$WORK/second.log" 2>&1 || fail "a second dialog failed or went on"
((SECONDS - start <= 5)) || fail "a second dialog did not end at once"
app_running || fail "a second dialog ended the first"
[[ $(dialogs | wc -l) == 1 ]] || fail "a second dialog opened a window"

# The walk of the Linux tests.
walk_dialog keys
expected=$WORK/expected.ini
walk_saved "$expected"
cmp "$settings/ZOMKA.INI" "$expected" || fail "the settings file holds: $(od -c "$settings/ZOMKA.INI" | head -20)"
[[ $(preview) == 03C9FF ]] || fail "the preview does not show 3, 201, 255: #$(preview)"
app_running || fail "saving closed the dialog"
keys Tab Right                           # speed: 1000, not saved
# Dragging the green thumb from 0 to the bar's right arrow: the preview
# follows while the button is held, with red and blue as they are.
keys Tab Tab Home
[[ $(preview) == 0300FF ]] || fail "the preview does not show 3, 0, 255: #$(preview)"
xdotool mousemove $((X + 102)) $((Y + 112)) mousedown 1 # on the thumb, beside the left arrow
sleep 0.3
xdotool mousemove $((X + 268)) $((Y + 112))
sleep 0.5
[[ $(preview) == 03FFFF ]] || { xdotool mouseup 1; fail "the preview does not follow the thumb: #$(preview)"; }
xdotool mouseup 1
sleep 0.3
[[ $(preview) == 03FFFF ]] || fail "letting the thumb go changed the preview: #$(preview)"
# The host may start the saver while the dialog is open: it runs, in the
# backdrop the dialog saved, and its end leaves the dialog open.
start_app run "$wine_dir" "$scr" /s
wait_covered 03C9FF 30 || fail "no saver beside the dialog in the saved #03C9FF: $(cat "$WORK/app.log")"
xdotool key space
wait_app_exit 10 || fail "a key did not end the saver beside the dialog"
APP_PID=$first
app_running || fail "the saver ended the dialog"
xdotool mousemove $((X + 144)) $((Y + 196)) click 1 # 戻る
wait_app_exit 10 || fail "戻る did not end the program"
[[ $APP_STATUS == 0 ]] || fail "exit status $APP_STATUS"
cmp "$settings/ZOMKA.INI" "$expected" || fail "戻る changed the settings file"

# No argument: the dialog too, the focus on 戻る; Enter and Escape do nothing.
rm -rf "$settings"
start_app run "$wine_dir" "$scr"
wait_dialog
keys Return Escape
app_running || fail "Enter or Escape closed the dialog"
[[ ! -e $settings ]] || fail "Enter or Escape saved"
keys space
wait_app_exit 10 || fail "space on 戻る, focused at open, did not end the program"
[[ $APP_STATUS == 0 ]] || fail "exit status $APP_STATUS"
[[ ! -e $settings ]] || fail "戻る wrote the settings file"

# "/c:HWND": owned by that window, which X learns as WM_TRANSIENT_FOR, and
# which is disabled while the dialog is open.
host_says() { tr -d '\r' < "$WORK/app.log" | grep -x "$@"; }
start_app run "$wine_dir" "$preview_host" 20000 320x240 /c:
wait_dialog
host=$(xdotool search --name 'preview host' | head -n1)
owner=$(xprop -id "$DIALOG" WM_TRANSIENT_FOR | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p')
[[ -n $host && $((owner)) == $((host)) ]] || fail "the dialog's owner is '$owner', not the host's window $host"
sleep 1 # the host looks twice a second
host_says -q disabled || fail "the owner is not disabled: $(cat "$WORK/app.log")"
keys space
deadline=$((SECONDS + 10))
until [[ -z $(dialogs) ]] && host_says -q enabled; do
  ((SECONDS < deadline)) || fail "戻る did not close the owned dialog and enable its owner: $(cat "$WORK/app.log")"
  sleep 0.2
done
wait_app_exit 40 || fail "the host did not end"
host_says -q ended || fail "zomka1.scr /c:HWND went on: $(cat "$WORK/app.log")"

# An owner that goes takes the dialog along, unsaved.
start_app run "$wine_dir" "$preview_host" 8000 320x240 /c:
wait_dialog
wait_app_exit 40 || fail "the host did not end"
host_says -q ended || fail "the dialog stayed when its owner went: $(cat "$WORK/app.log")"
[[ ! -e $settings ]] || fail "the owner's going saved the settings"

# A save that fails: a file where the settings folder belongs.
touch "$settings"
start_app run "$wine_dir" "$scr" /c
wait_dialog
keys Tab Tab space                             # 設定を保存
deadline=$((SECONDS + 10))
until [[ $(dialogs | wc -l) == 2 ]]; do
  ((SECONDS < deadline)) || { rm -f "$settings"; fail "no message box said the save failed"; }
  sleep 0.2
done
app_running || fail "a failed save ended the program"
keys space                                     # the box's OK
deadline=$((SECONDS + 10))
until [[ $(dialogs | wc -l) == 1 ]]; do
  ((SECONDS < deadline)) || { rm -f "$settings"; fail "the message box did not close"; }
  sleep 0.2
done
rm -f "$settings"
app_running || fail "the dialog did not stay open after the message"
keys shift+Tab shift+Tab space                 # from 設定を保存 past ヘルプ to 戻る
wait_app_exit 10 || fail "戻る did not end the program after a failed save"
echo "PASS: zomka1.scr /c"
