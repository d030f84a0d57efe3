#!/usr/bin/env bash
# zomka1.scr /s under Wine at 192 DPI on a 1280 x 960 screen: the title and
# the parade in whole blocks of 2 x 2 pixels, the title centred; "/c" shows
# the settings dialog at twice its pixels; the moves that end the saver are
# measured in its own pixels. The DPI is the prefix's, so this runs alone and
# puts it back.
#   scr_hidpi.sh WINE_DIR SCR PICTURES_DIR
wine_dir=$1 scr=$2 pictures=$3
here=$(dirname "$0")
ZOMKA1=$here/wine_prefix.sh
source "$here/../qt/e2e/lib.sh"

BACKDROP=C8C8FA

# dpi 192|default: the prefix's DPI, for the programs started after it.
dpi() {
  "$ZOMKA1" settle "$wine_dir"
  if [[ $1 == default ]]; then
    "$ZOMKA1" run "$wine_dir" reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f > /dev/null 2>&1 || true
  else
    "$ZOMKA1" run "$wine_dir" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f > /dev/null 2>&1
  fi
  "$ZOMKA1" settle "$wine_dir"
}

# blocky FILE [WxH+X+Y]: every 2 x 2 block of whole pixels, from the top-left, one colour.
blocky() {
  convert "$1" ${2:+-crop "$2" +repage} "$WORK/part.png"
  convert "$WORK/part.png" -sample 50% -sample 200% "$WORK/blocks.png"
  [[ $(compare -metric AE "$WORK/part.png" "$WORK/blocks.png" null: 2>&1) == 0 ]]
}

start_x 1280x960 -br
trap 'dpi default; cleanup' EXIT
dpi 192

# The title centred in the screen's own 640 x 480 pixels at 193, 178: at
# 386, 356 on the screen, twice its size. Left of the frames it is the picture.
convert "$pictures/title_picture.bmp" -sample 200% -crop 380x250+0+0 +repage "$WORK/title_part.png"
start_app run "$wine_dir" "$scr" /s
deadline=$((SECONDS + 20))
until screenshot "$WORK/title.png" &&
      [[ $(compare -metric AE -extract 380x250+386+356 "$WORK/title.png" "$WORK/title_part.png" null: 2>&1) == 0 ]]; do
  app_running || fail "zomka1.scr /s ended before the title showed: $(cat "$WORK/app.log")"
  ((SECONDS < deadline)) || fail "the title does not show at twice its size, centred at 386, 356"
  sleep 0.2
done

wait_covered "$BACKDROP" 20 || fail "the parade did not cover the screen in #$BACKDROP"
wait_changing 10 || fail "the parade does not march"
screenshot "$WORK/parade.png"
blocky "$WORK/parade.png" || fail "the parade is not drawn in 2 x 2 blocks"
figures=$(convert "$WORK/parade.png" -alpha off -fill white +opaque "#$BACKDROP" -fill black -opaque "#$BACKDROP" \
  -format '%[fx:mean]' info:)
awk -v s="$figures" 'BEGIN { exit !(s > 0.02 && s < 0.15) }' ||
  fail "the parade does not look like one: $figures of the screen is not backdrop"

xdotool key space
wait_app_exit 20 || fail "a key did not end zomka1.scr"

# The settings dialog keeps its twips: twice its pixels, navy; 戻る has the focus.
start_app run "$wine_dir" "$scr" /c
deadline=$((SECONDS + 20))
until dialog=$(xdotool search --onlyvisible --name 'せっていがめん' 2> /dev/null | head -n1) && [[ -n $dialog ]]; do
  app_running || fail "zomka1.scr /c ended before its dialog showed: $(cat "$WORK/app.log")"
  ((SECONDS < deadline)) || fail "no settings dialog at 192 DPI"
  sleep 0.2
done
eval "$(xdotool getwindowgeometry --shell "$dialog")"
[[ $WIDTH == 568 && $HEIGHT == 482 ]] || fail "the dialog's client area is ${WIDTH}x$HEIGHT at 192 DPI, not 568 x 482"
wait_pixel $((X + 4)) $((Y + 4)) 000080 10 || fail "the dialog is not navy at 192 DPI"
sleep 0.5
xdotool key space
wait_app_exit 10 || fail "戻る did not end the dialog at 192 DPI"
# The moves that end the saver are measured in its own pixels, 2 x 2 of the screen's.
bring_up() {
  xdotool mousemove --sync 300 300
  start_app run "$wine_dir" "$scr" /s
  wait_covered "$BACKDROP" 30 || fail "the parade did not cover the screen for the slow moves"
  wait_changing 10 || fail "the parade does not march for the slow moves"
}
slow_moves 2 bring_up x_steps
echo "PASS: zomka1.scr at 192 DPI"
