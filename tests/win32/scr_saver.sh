#!/usr/bin/env bash
# zomka1.scr under Wine on an X server of its own: "/s" shows the title
# centred, then the parade over the whole screen with its figures moving, and
# a key ends it; a second copy ends at once; "/p HWND" draws into a window of
# a host of ours and ends when that window goes. One X server for all: the
# programs of one Wine prefix share a desktop.
#   scr_saver.sh WINE_DIR SCR PREVIEW_HOST PICTURES_DIR CURSOR_PROBE
# Wine shows one monitor however the X server is set up, so the windows on
# the other monitors cannot be seen here.
wine_dir=$1 scr=$2 preview_host=$3 pictures=$4 cursor_probe=$5
here=$(dirname "$0")
ZOMKA1=$here/wine_prefix.sh
source "$here/../qt/e2e/lib.sh"

BACKDROP=C8C8FA # the settings' default backdrop, 200, 200, 250

# share COLOUR FILE [WxH+X+Y]: the part of the picture not in that colour, 0..1.
share_not() {
  convert "$2" ${3:+-crop "$3" +repage} -alpha off -fill white +opaque "#$1" -fill black -opaque "#$1" \
    -format '%[fx:mean]' info:
}

# differing A B [WxH+X+Y]: how many pixels differ between two screenshots.
differing() {
  compare -metric AE ${3:+-extract "$3"} "$1" "$2" null: 2>&1 || true
}

start_x 640x480 -br
"$ZOMKA1" settle "$wine_dir" # Wine starts again, on this X server
xdotool mousemove 300 300
[[ $("$cursor_probe") == shown ]] || fail "the pointer is hidden before the saver starts"

# The title: its picture 255 x 125, centred in twips on 640 x 480 at 15 twips
# per pixel, so at 193, 178. Left of the somersault frames it is the picture.
convert "$pictures/title_picture.bmp" -crop 190x125+0+0 +repage "$WORK/title_part.png"
wait_title() {
  local deadline=$((SECONDS + 20))
  until screenshot "$WORK/title.png" &&
        [[ $(compare -metric AE -extract 190x125+193+178 "$WORK/title.png" "$WORK/title_part.png" null: 2>&1) == 0 ]]; do
    app_running || fail "zomka1.scr /s ended before the title showed: $(cat "$WORK/app.log")"
    ((SECONDS < deadline)) || fail "the title does not show centred at 193, 178"
    sleep 0.2
  done
}
start_app run "$wine_dir" "$scr" /s
wait_title
first=$APP_PID

# Then the parade: the backdrop over the screen, figures on it, moving.
wait_covered "$BACKDROP" 20 || fail "the parade did not cover the screen in #$BACKDROP"
sleep 1
screenshot "$WORK/parade1.png"
sleep 1
screenshot "$WORK/parade2.png"
moved=$(differing "$WORK/parade1.png" "$WORK/parade2.png")
((moved >= 1000)) || fail "the figures did not move: $moved pixels changed in a second"
# zomka-render's frames at 640 x 480 hold about 6 % figures.
figures=$(share_not "$BACKDROP" "$WORK/parade2.png")
awk -v s="$figures" 'BEGIN { exit !(s > 0.02 && s < 0.15) }' ||
  fail "the parade does not look like one: $figures of the screen is not backdrop"

# A second saver ends at once and leaves the first.
start=$SECONDS
"$ZOMKA1" run "$wine_dir" "$scr" /s > "$WORK/second.log" 2>&1 || fail "a second saver failed"
((SECONDS - start <= 5)) || fail "a second saver did not end at once"
APP_PID=$first
app_running || fail "the first copy ended"
covered "$BACKDROP" || fail "the first copy's windows went away"

xdotool mousemove 301 300
[[ $("$cursor_probe") == hidden ]] || fail "the pointer shows over the saver"
xdotool key space
wait_app_exit 20 || fail "a key did not end zomka1.scr"
[[ $APP_STATUS -eq 0 ]] || fail "zomka1.scr ended with status $APP_STATUS"
[[ $("$cursor_probe") == shown ]] || fail "the pointer did not come back"

# A button, the wheel, a move of more than two pixels; a move of one does not.
for input in "click 3" "click 4" "move"; do
  xdotool mousemove 300 300
  start_app run "$wine_dir" "$scr" /S
  wait_covered "$BACKDROP" 30 || fail "the parade did not come up for '$input'"
  wait_changing 10 || fail "the parade does not march for '$input'" # the moves must not wait in the queue
  if [[ $input == move ]]; then
    xdotool mousemove 300 300 && sleep 0.3
    xdotool mousemove 301 300 && sleep 0.3
    xdotool mousemove 301 301 && sleep 1
    app_running || fail "a one-pixel move ended the saver"
    xdotool mousemove 311 301
  else
    xdotool $input
  fi
  wait_app_exit 10 || fail "'$input' did not end zomka1.scr"
done

# A key during the title ends the program: no parade after it.
start_app run "$wine_dir" "$scr" /s
wait_title
xdotool key space
wait_app_exit 5 || fail "a key during the title did not end zomka1.scr"

# The preview: the host's window 320 x 240, gone after 12 s. The title comes
# first, centred in it, then the parade over all of it; the saver ends with
# the window. Wine 8 puts nothing a child window of another process paints on
# the screen, so the host reports what lies inside its window instead.
start_app run "$wine_dir" "$preview_host" 12000 320x240
wait_app_exit 40 || fail "the preview host did not end"
log=$(tr -d '\r' < "$WORK/app.log")
grep -qx 'child ZomkaTitle 33,58 255x125' <<< "$log" || fail "no title centred in the host's window: $log"
grep -qx 'child ZomkaSaver 0,0 320x240' <<< "$log" || fail "no parade over the host's window: $log"
[[ $(grep -m1 -n ZomkaSaver <<< "$log" | cut -d: -f1) -gt $(grep -m1 -n ZomkaTitle <<< "$log" | cut -d: -f1) ]] ||
  fail "the parade came before the title: $log"
grep -qx ended <<< "$log" || fail "zomka1.scr /p went on after its window went: $log"
[[ $APP_STATUS -eq 0 ]] || fail "the preview host ended with status $APP_STATUS"

# Screen Saver Settings destroys the preview's window whenever the user picks
# another saver, during the title too: the preview goes with it, at once.
for lifetime in 1000 3000; do
  start_app run "$wine_dir" "$preview_host" "$lifetime" 320x240
  wait_app_exit 20 || fail "the preview host did not end"
  grep -qx ended < <(tr -d '\r' < "$WORK/app.log") ||
    fail "zomka1.scr /p went on after its window went during the title, at $lifetime ms"
done

# The saver's backdrop comes from %APPDATA%\zomka1\ZOMKA.INI, the Linux file.
settings=$wine_dir/prefix/drive_c/users/$(whoami)/AppData/Roaming/zomka1
mkdir -p "$settings"
# "[ゾムカ君の行進スクリーンセーバー]" in Shift-JIS.
section=$'[\x83\x5D\x83\x80\x83\x4A\x8C\x4E\x82\xCC\x8D\x73\x90\x69\x83\x58\x83\x4E\x83\x8A\x81\x5B\x83\x93\x83\x5A\x81\x5B\x83\x6F\x81\x5B]'
printf '%s\r\nuRed=10\r\nuGreen=120\r\nuBlue=230\r\n' "$section" > "$settings/ZOMKA.INI"
start_app run "$wine_dir" "$scr" /s
wait_covered 0A78E6 30 || { rm -r "$settings"; fail "the parade is not in the stored backdrop #0A78E6"; }
rm -r "$settings"
xdotool key space
wait_app_exit 5 || fail "a key did not end zomka1.scr in the stored backdrop"
echo "PASS: zomka1.scr /s and /p"
