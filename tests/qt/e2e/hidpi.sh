#!/usr/bin/env bash
# The saver on screens whose desktop asks for larger pixels: hidpi.sh CASE
source "$(dirname "$0")/lib.sh"

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230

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
