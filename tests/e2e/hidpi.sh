#!/usr/bin/env bash
# The saver on screens whose desktop asks for larger pixels: hidpi.sh CASE
source "$(dirname "$0")/lib.sh"

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230
# Every colour the pictures hold: the title's and the marcher sheet's.
PALETTE="000000 FFFFFF C0C0C0 808080 FF0000 FF00FF 0000FF 008000 00FFFF"

# region SHOT WxH+X+Y OUT: that part of a screenshot on its own.
region() { convert "$1" -crop "$2" +repage "$3"; }

# only_colours PNG COLOUR...: every pixel is one of those colours (no blended pixels).
only_colours() {
  local png=$1 colour
  shift
  while read -r colour; do
    [[ " $* " == *" $colour "* ]] || { echo "unexpected colour #$colour" >&2; return 1; }
  done < <(convert "$png" -unique-colors -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr a-f A-F)
}

# in_blocks PNG S: the picture is made of S x S blocks of one colour each, from its top-left corner.
in_blocks() {
  local size
  size=$(identify -format '%wx%h' "$1")
  convert "$1" -sample "$((100 / $2))%" -sample "$size!" "$WORK/blocks.png"
  [[ $(compare -metric AE "$1" "$WORK/blocks.png" null: 2>&1 || true) == 0 ]]
}

# wait_title_at WxH+X+Y: the title picture's blue surround shows on all four corners of that rectangle.
wait_title_at() {
  local w h x y
  IFS='x+' read -r w h x y <<< "$1"
  local deadline=$((SECONDS + 10))
  until [[ $(pixel "$x" "$y") == 0000FF && $(pixel $((x + w - 1)) $((y + h - 1))) == 0000FF \
    && $(pixel $((x - 1)) "$y") != 0000FF && $(pixel $((x + w)) $((y + h - 1))) != 0000FF ]]; do
    app_running || fail "zomka1 ended early: $(cat "$WORK/app.log")"
    ((SECONDS < deadline)) || fail "no title card at $1"
    sleep 0.1
  done
}

# title_crisp WxH+X+Y S: the title there is its picture in S x S blocks, in its own colours only.
title_crisp() {
  screenshot "$WORK/title.png"
  region "$WORK/title.png" "$1" "$WORK/title-only.png"
  only_colours "$WORK/title-only.png" $PALETTE || fail "the title card holds blended colours"
  in_blocks "$WORK/title-only.png" "$2" || fail "the title card is not drawn in $2 x $2 blocks"
}

# parade_crisp WxH+X+Y S: after the title, figures cover that part in S x S blocks, in the
# pictures' colours and the backdrop only.
parade_crisp() {
  local deadline=$((SECONDS + 15))
  until covered "$BACKDROP" "$1"; do
    app_running || fail "zomka1 ended early: $(cat "$WORK/app.log")"
    ((SECONDS < deadline)) || fail "no parade in $1"
    sleep 0.2
  done
  sleep 0.5
  screenshot "$WORK/parade.png"
  region "$WORK/parade.png" "$1" "$WORK/parade-only.png"
  only_colours "$WORK/parade-only.png" $PALETTE "$BACKDROP" || fail "the parade holds blended colours"
  [[ $(convert "$WORK/parade-only.png" -unique-colors -format '%w' info:) -gt 2 ]] || fail "no figures in $1"
  in_blocks "$WORK/parade-only.png" "$2" || fail "the parade is not drawn in $2 x $2 blocks"
}

write_settings_here() { write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1; }

case $1 in
standalone)
  start_x 3840x2160
  echo "Xft.dpi: 192" | xrdb -merge
  write_settings_here
  start_app
  # 255 x 125 centred on a 1920 x 1080 screen of 2 x 2 pixels: (833, 478) doubled
  wait_title_at 510x250+1666+956
  title_crisp 510x250+1666+956 2
  parade_crisp 3840x2160+0+0 2
  ;;
hack)
  start_x 3840x2160
  echo "Xft.dpi: 192" | xrdb -merge
  write_settings_here
  start_host() {
    mkfifo "$WORK/host.in"
    "$HOST_WINDOW" "$@" < "$WORK/host.in" > "$WORK/host.out" &
    exec {HOST_PIPE}> "$WORK/host.in"
    local waited=0
    until [[ -s $WORK/host.out ]]; do
      sleep 0.05; waited=$((waited + 1))
      ((waited < 100)) || fail "the host window did not come up"
    done
    HOST=$(head -n1 "$WORK/host.out")
  }
  # A host window of 1920 x 1080 device pixels: a 960 x 540 frame at scale 2.
  start_host 1920 1080 100 200
  XSCREENSAVER_WINDOW=$HOST start_app --root
  wait_title_at 510x250+806+616 # (353, 208) doubled, from the host's corner
  title_crisp 510x250+806+616 2
  parade_crisp 1920x1080+100+200 2
  covered 000000 1000x800+2400+1300 || fail "the saver drew outside the host window"
  # A preview-pane-sized host draws at scale 1.
  kill -TERM "$APP_PID"; wait_app_exit 3 || fail "SIGTERM did not end the saver"
  echo "size 400 300" >&"$HOST_PIPE"
  sleep 0.5
  XSCREENSAVER_WINDOW=$HOST start_app --root
  wait_title_at 255x125+173+288 # (400 - 255) / 2 and (300 - 125) / 2, from (100, 200)
  title_crisp 255x125+173+288 1
  ;;
fractional)
  # Qt would scale by 1.5 and blend; the saver draws whole pixels at scale 1.
  start_x 1920x1080
  write_settings_here
  QT_SCALE_FACTOR=1.5 start_app
  wait_title_at 255x125+833+478
  title_crisp 255x125+833+478 1
  parade_crisp 1920x1080+0+0 1
  ;;
two-monitors)
  # Two monitors side by side, the first at 2, the second at 1.
  start_x 2560x960
  xrandr --setmonitor left 1280/338x960/254+0+0 screen > /dev/null
  xrandr --setmonitor right 1280/338x960/254+1280+0 none > /dev/null
  write_settings_here
  QT_SCREEN_SCALE_FACTORS="2;1" start_app
  wait_title_at 510x250+386+356 # (640 - 255) / 2 = 192.5 -> 193, (480 - 125) / 2 = 177.5 -> 178, doubled
  parade_crisp 1280x960+0+0 2
  screenshot "$WORK/right.png"
  region "$WORK/right.png" 1280x960+1280+0 "$WORK/right-only.png"
  ! in_blocks "$WORK/right-only.png" 2 || fail "the second monitor is drawn at scale 2 too"
  ;;
*) fail "unknown case $1" ;;
esac
echo "PASS: hidpi $1"
