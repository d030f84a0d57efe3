# Shared pieces of the end-to-end tests: a private X server, a private home for
# the program's files, screen reads and input. Each test sources this file.
set -euo pipefail
# Window names are UTF-8 (せっていがめん…); xdotool matches them in the locale's encoding.
export LC_ALL=C.UTF-8

: "${ZOMKA1:?path of the zomka1 program}"
WORK=$(mktemp -d)
XVFB_PID=""
APP_PID=""

cleanup() {
  [[ -n $APP_PID ]] && kill -9 "$APP_PID" 2>/dev/null || true
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# start_x [WxH] [more Xvfb arguments]: a fresh X server on a free display number.
start_x() {
  local size=${1:-640x480}
  shift || true
  exec 3> "$WORK/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "$@" > "$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  exec 3>&-
  local waited=0
  until [[ -s $WORK/display ]]; do
    sleep 0.05; waited=$((waited + 1))
    ((waited < 200)) || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  done
  export DISPLAY=":$(head -n1 "$WORK/display")"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  export XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/run"
  mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
}

# write_settings KEY=VALUE...: a ZOMKA.INI as the dialog writes it (CRLF, Shift-JIS section name).
write_settings() {
  {
    printf '[\x83\x5D\x83\x80\x83\x4A\x8C\x4E\x82\xCC\x8D\x73\x90\x69\x83\x58\x83\x4E\x83\x8A\x81\x5B\x83\x93\x83\x5A\x81\x5B\x83\x6F\x81\x5B]\r\n'
    local line
    for line in "$@"; do printf '%s\r\n' "$line"; done
  } > "$XDG_CONFIG_HOME/ZOMKA.INI"
}

# start_app [ARGS...]: runs zomka1 in the background, its output in $WORK/app.log.
start_app() {
  "$ZOMKA1" "$@" > "$WORK/app.log" 2>&1 &
  APP_PID=$!
}

app_running() { kill -0 "$APP_PID" 2>/dev/null && [[ $(ps -o stat= -p "$APP_PID") != Z* ]]; }

# wait_app_exit SECONDS: true when the program ended within that time; sets APP_STATUS.
wait_app_exit() {
  local deadline=$((SECONDS + $1))
  while app_running; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
  APP_STATUS=0
  wait "$APP_PID" || APP_STATUS=$?
  APP_PID=""
}

# pixel X Y: the screen's pixel there as RRGGBB.
pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr a-f A-F
}

# wait_pixel X Y RRGGBB SECONDS: true once the pixel shows that colour.
wait_pixel() {
  local deadline=$((SECONDS + $4))
  until [[ $(pixel "$1" "$2") == "$3" ]]; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# screenshot FILE: the whole screen as PNG.
screenshot() { import -window root "$1"; }

# wait_covered COLOUR SECONDS [WxH+X+Y]: true once the screen (or that part of it) is covered in
# the colour; false at the deadline, or at once should the program have ended.
wait_covered() {
  local deadline=$((SECONDS + $2))
  until covered "$1" "${3:-}"; do
    [[ -z $APP_PID ]] || app_running || return 1
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

# covered COLOUR [WxH+X+Y]: more than half of the screen, or of that part of it, shows that colour
# (figures cover the rest).
covered() {
  local shot=$WORK/shot.png
  screenshot "$shot"
  local share
  share=$(convert "$shot" ${2:+-crop "$2" +repage} -alpha off -fill black +opaque "#$1" -fill white -opaque "#$1" \
    -format '%[fx:mean]' info:)
  awk -v s="$share" 'BEGIN { exit !(s > 0.5) }'
}
