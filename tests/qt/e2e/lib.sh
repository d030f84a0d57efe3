# Shared pieces of the end-to-end tests: a private X server, a private home for
# the program's files, screen reads and input. Each test sources this file.
set -euo pipefail
# Window names are UTF-8 (せっていがめん…); xdotool matches them in the locale's encoding.
export LC_ALL=C.UTF-8

: "${ZOMKA1:?path of the zomka1 program}"
WORK=$(mktemp -d)
XVFB_PID=""
XORG_PID=""
APP_PID=""
WATCHER_PID=""

cleanup() {
  [[ -n $APP_PID ]] && kill -9 "$APP_PID" 2>/dev/null || true
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null || true
  if [[ -n $XORG_PID ]]; then kill "$XORG_PID" 2>/dev/null && wait "$XORG_PID" 2>/dev/null; fi || true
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

# start_xorg_dpms WxH: as start_x, but a real Xorg whose dummy driver can power its monitor down
# (DPMS), through the shim at $XORG_DPMS_SHIM (xorg_dpms_shim.c says how). False, saying why on
# stderr, where Xorg cannot start (it needs root here).
start_xorg_dpms() {
  : "${XORG_DPMS_SHIM:?path of the xorg_dpms_shim library}"
  local driver=/usr/lib/xorg/modules/drivers/dummy_drv.so dir=$WORK/xorg
  [[ -r $driver ]] || { echo "no $driver (xserver-xorg-video-dummy)" >&2; return 1; }
  command -v Xorg > /dev/null || { echo "no Xorg (xserver-xorg-core)" >&2; return 1; }
  [[ $(id -u) -eq 0 ]] || { echo "Xorg with its own configuration and modules starts for root only" >&2; return 1; }
  mkdir -p "$dir/modules/drivers"
  LC_ALL=C perl -0777 -pe 's/xf86CrtcScreenInit\0/dpmsCrtcScreenInit\0/g' "$driver" > "$dir/modules/drivers/dummy_drv.so"
  cat > "$dir/xorg.conf" <<CONF
Section "Files"
  ModulePath "$dir/modules"
  ModulePath "/usr/lib/xorg/modules"
EndSection
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual ${1%x*} ${1#*x}
  EndSubSection
EndSection
CONF
  exec 3> "$WORK/display"
  LD_PRELOAD=$XORG_DPMS_SHIM Xorg -displayfd 3 -config "$dir/xorg.conf" -logfile "$dir/xorg.log" -noreset \
    -nolisten tcp -sharevts -novtswitch > "$dir/xorg.out" 2>&1 &
  XORG_PID=$!
  exec 3>&-
  local deadline=$((SECONDS + 20))
  until [[ -s $WORK/display ]]; do
    if ! kill -0 "$XORG_PID" 2>/dev/null || ((SECONDS >= deadline)); then
      echo "Xorg did not start: $(tail -n 5 "$dir/xorg.log" "$dir/xorg.out" 2>/dev/null)" >&2
      return 1
    fi
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$WORK/display")"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  export XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/run"
  mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
  xset q | grep -q 'DPMS is Enabled' || { echo "the server offers no DPMS: $(xset q | tail -n 3)" >&2; return 1; }
}

# wakeups PID: the voluntary context switches of all the process's threads so far: each is a sleep
# it woke from.
wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }

# settings_bytes KEY=VALUE...: a ZOMKA.INI as the dialog writes it (CRLF, Shift-JIS section name).
settings_bytes() {
  printf '[\x83\x5D\x83\x80\x83\x4A\x8C\x4E\x82\xCC\x8D\x73\x90\x69\x83\x58\x83\x4E\x83\x8A\x81\x5B\x83\x93\x83\x5A\x81\x5B\x83\x6F\x81\x5B]\r\n'
  local line
  for line in "$@"; do printf '%s\r\n' "$line"; done
}

# write_settings KEY=VALUE...: that file where the program reads it.
write_settings() { settings_bytes "$@" > "$XDG_CONFIG_HOME/ZOMKA.INI"; }

# The dialog tests' keyboard walk, the same on every front end.
DIALOG_WALK=$(dirname "${BASH_SOURCE[0]}")/../../support/dialog_walk.txt

# walk_dialog COMMAND: takes the walk's steps, each as COMMAND KEY... (the key names xdotool takes).
walk_dialog() {
  local word keys
  while read -r word keys; do
    # shellcheck disable=SC2086 # the keys are words
    [[ $word != keys ]] || "$1" ${keys%%#*}
  done < "$DIALOG_WALK"
}

# walk_saved FILE: what the settings file holds after the walk.
walk_saved() {
  # shellcheck disable=SC2046 # the settings are words
  settings_bytes $(sed -n 's/^saves //p' "$DIALOG_WALK") > "$1"
}

# start_app [ARGS...]: runs zomka1 in the background, its output in $WORK/app.log.
start_app() {
  "$ZOMKA1" "$@" > "$WORK/app.log" 2>&1 &
  APP_PID=$!
}

# start_app_watched [ARGS...]: as start_app, under a parent of ours that sees how the program ends:
# wait_app_exit then sets APP_END too, to "signal N" or "status N" (a shell's status cannot tell
# a death by signal N from an exit with status 128 + N).
start_app_watched() {
  : "${END_REPORT:?path of the end_report program}"
  local report=$WORK/app.end deadline=$((SECONDS + 5))
  rm -f "$report"
  "$END_REPORT" "$report" "$ZOMKA1" "$@" > "$WORK/app.log" 2>&1 &
  WATCHER_PID=$!
  until [[ -s $report && $(wc -l < "$report") -ge 1 ]]; do
    ((SECONDS < deadline)) || fail "end_report did not start the program"
    sleep 0.01
  done
  APP_PID=$(head -n1 "$report")
}

app_running() { kill -0 "$APP_PID" 2>/dev/null && [[ $(ps -o stat= -p "$APP_PID") != Z* ]]; }

# now_ms: the time of day in milliseconds.
now_ms() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }

# wait_app_exit SECONDS [SINCE_MS]: true when the program ended within that time (0.5, say), counted
# from now or from SINCE_MS (a now_ms reading); sets APP_STATUS.
wait_app_exit() {
  local deadline=$((${2:-$(now_ms)} + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1000 }')))
  while app_running; do
    (($(now_ms) < deadline)) || return 1
    sleep 0.02
  done
  APP_STATUS=0
  if [[ -n $WATCHER_PID ]]; then
    wait "$WATCHER_PID" || APP_STATUS=$?
    APP_END=$(sed -n 2p "$WORK/app.end")
    WATCHER_PID=""
  else
    wait "$APP_PID" || APP_STATUS=$?
  fi
  APP_PID=""
}

# lock_files: the one-copy locks in the runtime folder, one a line.
lock_files() { find "$XDG_RUNTIME_DIR" -name '*.lock'; }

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

# wait_covered COLOUR SECONDS [WxH+X+Y]: true once more than half of the screen (or that part of it)
# shows that colour; false at the deadline, or at once should the program have ended. It sees no
# figures: a saver's test asks wait_parade for those.
wait_covered() {
  local deadline=$((SECONDS + $2))
  until covered "$1" "${3:-}"; do
    [[ -z $APP_PID ]] || app_running || return 1
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

# wait_changing SECONDS: true once two screenshots a moment apart differ, as
# they do while a parade marches.
wait_changing() {
  local deadline=$((SECONDS + $1))
  screenshot "$WORK/before.png"
  until sleep 0.3 && screenshot "$WORK/after.png" &&
        [[ $(compare -metric AE "$WORK/before.png" "$WORK/after.png" null: 2>&1 || true) != 0 ]]; do
    [[ -z $APP_PID ]] || app_running || return 1
    ((SECONDS < deadline)) || return 1
    mv "$WORK/after.png" "$WORK/before.png"
  done
}

# covered COLOUR [WxH+X+Y]: more than half of the screen, or of that part of it, shows that colour.
covered() {
  local shot=$WORK/shot.png
  screenshot "$shot"
  local share
  share=$(convert "$shot" ${2:+-crop "$2" +repage} -alpha off -fill black +opaque "#$1" -fill white -opaque "#$1" \
    -format '%[fx:mean]' info:)
  awk -v s="$share" 'BEGIN { exit !(s > 0.5) }'
}

# The parade on the screen, judged against what zomka-render draws at the same size: the share of
# pixels that are not the backdrop, and the mix of colours in the figures, which tells the ghost
# parade (more light grey, less dark grey) from the normal one.
ART=$(dirname "${BASH_SOURCE[0]}")/../../../src/core/resources/art
FIGURE_SHARE_BOUNDS="0.3 3" # times the renderer's share
MODES_APART=0.04            # the two parades' colour mixes lie about 0.08 apart (sum of differences)

# colour_counts IMAGE: "RRGGBB COUNT" for each colour in the picture.
colour_counts() {
  convert "$@" -alpha off -depth 8 -format %c histogram:info:- | awk '{ print toupper(substr($3, 2, 6)), $1 + 0 }'
}

# parade_reference WxH BACKDROP MODE: makes $WORK/reference-WxH-BACKDROP-MODE, the renderer's share
# of figure pixels there and its colour mix ("share S", then "COLOUR FRACTION" lines), averaged
# over a few seeds and tick counts.
parade_reference() {
  local file=$WORK/reference-$1-$2-$3
  [[ -s $file ]] && return
  : "${ZOMKA_RENDER:?path of the zomka-render program}"
  local rgb seed ghost=()
  rgb=$(printf '%d,%d,%d' "0x${2:0:2}" "0x${2:2:2}" "0x${2:4:2}")
  [[ $3 == ghost ]] && ghost=(--ghost)
  : > "$WORK/render.counts"
  for seed in 1 2 3 4 5 6; do
    "$ZOMKA_RENDER" --size "$1" --ticks $((seed * 9)) --seed "$seed" "${ghost[@]}" --backdrop "$rgb" \
      --out "$WORK/render.png" || fail "zomka-render failed"
    colour_counts "$WORK/render.png" | sed "s/^/$seed /" >> "$WORK/render.counts"
  done
  awk -v backdrop="$2" '
    { total[$1] += $3; if ($2 != backdrop) { figures[$1] += $3; count[$1, $2] += $3; colours[$2] } }
    END {
      for (r in total) { renders++; share += figures[r] / total[r] }
      print "share", share / renders
      for (c in colours) { mix = 0; for (r in total) mix += count[r, c] / figures[r]; print c, mix / renders }
    }' "$WORK/render.counts" > "$file"
}

# parade_shown SHOT WxH BACKDROP MODE: the picture holds a parade in that mode, as far as its share
# of figure pixels, their colours and their mix tell; says why not on stderr.
parade_shown() {
  [[ -n ${PALETTE:-} ]] || PALETTE=$(colour_counts "$ART"/marcher_*.xpm -append | cut -d' ' -f1 | tr '\n' ' ')
  local other=ghost
  [[ $4 == normal ]] || other=normal
  parade_reference "$2" "$3" "$4"
  parade_reference "$2" "$3" "$other"
  { sed 's/^/own /' "$WORK/reference-$2-$3-$4"
    sed 's/^/other /' "$WORK/reference-$2-$3-$other"
    colour_counts "$1" | sed 's/^/shot /'; } | awk -v backdrop="$3" -v palette="$PALETTE" \
      -v bounds="$FIGURE_SHARE_BOUNDS" -v apart="$MODES_APART" -v mode="$4" '
    function abs(x) { return x < 0 ? -x : x }
    function distance(a, b,  c, d) { d = 0; for (c in known) d += abs(mix[a, c] - mix[b, c]); return d }
    BEGIN { split(palette, p, " "); for (i in p) art[p[i]]; split(bounds, b, " ") }
    $1 != "shot" && $2 == "share" { share[$1] = $3; next }
    $1 != "shot" { mix[$1, $2] = $3; known[$2]; next }
    { total += $3; if ($2 == backdrop) next; figures += $3
      if (!($2 in art)) foreign += $3; else { mix["shot", $2] = $3; known[$2] } }
    END {
      s = figures / total
      if (s < b[1] * share["own"] || s > b[2] * share["own"]) {
        printf "figures cover %.4f of it; the renderer covers %.4f\n", s, share["own"]; exit 1 }
      if (foreign) { printf "%d figure pixels in colours the marcher has not\n", foreign; exit 1 }
      for (c in known) mix["shot", c] /= figures
      if (distance("own", "other") < apart) {
        printf "the renderer draws the %s parade like the other one\n", mode; exit 1 }
      if (distance("shot", "own") >= distance("shot", "other")) {
        printf "its figures look more like the other parade than the %s one\n", mode; exit 1 }
    }' >&2
}

# region_shot FILE WxH+X+Y: that part of the screen as PNG.
region_shot() { import -window root -crop "$2" +repage "$1"; }

# moved BEFORE AFTER: the two pictures differ in at least a thousand pixels; says otherwise on stderr.
moved() {
  local changed
  changed=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  awk -v n="$changed" 'BEGIN { exit !(n >= 1000) }' || { echo "only $changed pixels changed between two screenshots" >&2; return 1; }
}

# wait_parade BACKDROP SECONDS [WxH+X+Y] [normal|ghost]: true once three screenshots of the screen (or
# that part of it) in a row, some ticks apart, each hold a parade on that backdrop and each differs
# from the one before; false at the deadline, saying why, or at once should the program have ended.
# Three, not two: a parade that stops after its first ticks still shows one change.
wait_parade() {
  local region=${3:-$(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h "+0+0" }')}
  local size=${region%%+*} mode=${4:-normal} deadline=$((SECONDS + $2)) why=$WORK/parade.why
  local shot=$WORK/parade-shot.png last=$WORK/parade-last.png marching=0
  parade_reference "$size" "$1" normal # here, so that a failing renderer ends the test
  parade_reference "$size" "$1" ghost
  while :; do
    region_shot "$shot" "$region"
    if ! parade_shown "$shot" "$size" "$1" "$mode" 2> "$why"; then
      marching=0
    elif ((marching)) && ! moved "$last" "$shot" 2> "$why"; then
      marching=1
    else
      marching=$((marching + 1))
    fi
    ((marching == 3)) && return 0
    if { [[ -n $APP_PID ]] && ! app_running; } || ((SECONDS >= deadline)); then
      echo "no $mode parade in $region: $(cat "$why")" >&2
      return 1
    fi
    mv "$shot" "$last"
    sleep 0.75 # five ticks at the default interval
  done
}

# On screens drawn in whole-pixel blocks. Every colour the pictures hold: the title's and the
# marcher sheet's.
PICTURE_COLOURS="000000 FFFFFF C0C0C0 808080 FF0000 FF00FF 0000FF 008000 00FFFF"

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
  only_colours "$WORK/title-only.png" $PICTURE_COLOURS || fail "the title card holds blended colours"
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
  only_colours "$WORK/parade-only.png" $PICTURE_COLOURS "$BACKDROP" || fail "the parade holds blended colours"
  [[ $(convert "$WORK/parade-only.png" -unique-colors -format '%w' info:) -gt 2 ]] || fail "no figures in $1"
  in_blocks "$WORK/parade-only.png" "$2" || fail "the parade is not drawn in $2 x $2 blocks"
}


# slow_moves SCALE START STEPS: the rule for what move ends the saver, at SCALE device pixels to
# one of the saver's own. START places the pointer and brings a saver up, whenever none runs;
# STEPS DX DY MS COUNT moves the pointer COUNT times by DX, DY device pixels, MS ms apart. A
# resting mouse's drift of a device pixel every 150 ms, along either axis, leaves the saver
# running for as long as it goes on; a slow deliberate move of one of its own pixels every 35 ms
# ends it. Moves timed in other units than the rule's would let the drift end it, moves taken in
# pixels of another scale than the rule's would halve the deliberate move.
slow_moves() {
  local scale=$1 start=$2 steps=$3 move dx dy step ms count ends what
  for move in "1 0 1 150 20 no" "0 1 1 150 20 no" "1 0 $scale 35 15 yes" "0 1 $scale 35 15 yes"; do
    read -r dx dy step ms count ends <<< "$move"
    app_running || "$start"
    "$steps" $((dx * step)) $((dy * step)) "$ms" "$count"
    what="at scale $scale, $count moves of ($((dx * step)), $((dy * step))) device pixels every $ms ms"
    if [[ $ends == yes ]]; then
      wait_app_exit 5 || fail "$what did not end the saver"
    else
      sleep 0.5
      app_running || fail "$what ended the saver"
    fi
  done
}

# x_steps DX DY MS COUNT: slow_moves' STEPS on X, in one run of xdotool.
x_steps() {
  local moves=() k
  for ((k = 0; k < $4; k++)); do moves+=(mousemove_relative "$1" "$2" sleep "0.$(printf %03d "$3")"); done
  xdotool "${moves[@]}"
}
