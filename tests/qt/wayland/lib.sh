# The sway and weston tests' library: a headless compositor of the test's own (sway, or weston)
# in the session of session.sh, and the program, screenshots, keys and a pointer there. Each
# test sources this file after naming ZOMKA1 and VIRTUAL_POINTER. The on-screen checks
# (covered, wait_pixel) are the end-to-end library's; here they read the screen through grim,
# or weston-screenshooter.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
: "${VIRTUAL_POINTER:?path of the virtual_pointer test client}"

for tool in sway swaymsg grim wtype jq; do
  command -v "$tool" > /dev/null || skip "$tool is not installed"
done
session_copy "$VIRTUAL_POINTER"
SWAY_PID=""
COMPOSITOR="" # sway or weston
POINTER_PID=""
BEFORE_END+=(end_pointer)

# start_sway [CONFIG LINE...]: headless sway with two 1280x720 outputs side by side, HEADLESS-1
# and HEADLESS-2, no XWayland; the lines add to its config ("output HEADLESS-2 scale 2").
# Returns once both outputs are up.
start_sway() {
  {
    echo "output HEADLESS-1 resolution 1280x720 position 0 0"
    echo "output HEADLESS-2 resolution 1280x720 position 1280 0"
    echo "xwayland disable"
    printf '%s\n' "$@"
  } > "$WORK/sway.config"
  chmod 644 "$WORK/sway.config"
  start_in_session "$WORK/sway.log" env WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS=2 sway -c "$WORK/sway.config"
  SWAY_PID=$!
  COMPOSITOR=sway
  local deadline=$((SECONDS + 10)) socket
  until [[ -n $SWAY_SOCKET && $(sway_outputs | wc -l) == 2 ]]; do
    kill -0 "$SWAY_PID" 2> /dev/null || fail "sway did not start: $(cat "$WORK/sway.log")"
    ((SECONDS < deadline)) || fail "sway did not come up: $(cat "$WORK/sway.log")"
    sleep 0.05
    for socket in "$SESSION_RUN"/wayland-[0-9]; do [[ -S $socket ]] && WAYLAND_SOCKET=${socket##*/}; done
    for socket in "$SESSION_RUN"/sway-ipc.*.sock; do [[ -S $socket ]] && SWAY_SOCKET=$socket; done
  done
}

# sway_msg ARGS...: swaymsg in the session ("create_output", "-t get_seats").
sway_msg() { as_nobody swaymsg "$@"; }

# sway_outputs: one line per active output, "NAME X Y W H SCALE" in logical pixels.
sway_outputs() {
  [[ -n $SWAY_SOCKET ]] || return 0
  sway_msg -r -t get_outputs 2> /dev/null \
    | jq -r '.[] | select(.active) | "\(.name) \(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height) \(.scale)"'
}

# sway_windows: one line per window, "APP_ID X Y W H FULLSCREEN VISIBLE NAME", in logical pixels.
sway_windows() {
  sway_msg -r -t get_tree | jq -r '.. | objects | select(.type? == "con" or .type? == "floating_con")
    | select(.pid) | "\(.app_id) \(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height) \(.fullscreen_mode) \(.visible) \(.name)"'
}

# start_weston [WESTON ARGUMENTS...]: headless weston instead, one 1280x720 output (weston 10
# offers no more), --scale=2 say for a HiDPI one. It has no seat, so no input reaches its
# clients, and no screencopy for grim: screenshots go through weston-screenshooter, which
# needs weston's debug protocol.
start_weston() {
  command -v weston-screenshooter > /dev/null || skip "weston is not installed"
  start_in_session "$WORK/weston.log" weston --backend=headless-backend.so --use-pixman \
    --width=1280 --height=720 --socket=wayland-1 --debug "$@"
  COMPOSITOR=weston
  WAYLAND_SOCKET=wayland-1
  local deadline=$((SECONDS + 10))
  until screenshot "$WORK/weston.png" 2> /dev/null; do
    ((SECONDS < deadline)) || fail "weston did not come up: $(cat "$WORK/weston.log")"
    sleep 0.1
  done
}

# screenshot FILE [GRIM ARGS...]: the whole layout as PNG, at the largest output scale; with
# SHOT_OUTPUT=NAME only that output, at its own scale. grim -c draws the cursor in, though
# under the pixman renderer sway's cursor is drawn into the picture anyway.
screenshot() {
  local file=$1
  shift
  if [[ $COMPOSITOR == weston ]]; then
    # weston-screenshooter writes a file of its own naming into the current folder
    local shots=$SESSION_HOME/shots
    rm -rf "$shots" && mkdir "$shots" && chown "$SESSION_UID:$SESSION_GID" "$shots"
    (cd "$shots" && as_nobody weston-screenshooter > /dev/null) && mv "$shots"/*.png "$file"
  else
    as_nobody grim ${SHOT_OUTPUT:+-o "$SHOT_OUTPUT"} "$@" - > "$file"
  fi
}

# pixel X Y: the pixel at that point as RRGGBB; in sway's layout (logical pixels), in weston's
# picture (device pixels).
# region_shot FILE WxH+X+Y: that part of sway's layout (logical pixels), for the end-to-end
# library's wait_parade; give it the region, it has no root window to measure.
region_shot() {
  [[ $2 =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "not a region: $2"
  as_nobody grim -g "${BASH_REMATCH[3]},${BASH_REMATCH[4]} ${BASH_REMATCH[1]}x${BASH_REMATCH[2]}" - > "$1"
}

# foreign_pixels FILE BACKDROP: how many pixels of the picture are neither the backdrop nor a
# colour of the marcher's: a cursor's shading, blur from scaling.
foreign_pixels() {
  [[ -n ${PALETTE:-} ]] || PALETTE=$(colour_counts "$ART"/marcher_*.xpm -append | cut -d' ' -f1 | tr '\n' ' ')
  colour_counts "$1" | awk -v known="$2 $PALETTE" '
    BEGIN { split(known, k, " "); for (i in k) ok[k[i]] }
    !($1 in ok) { n += $2 } END { print n + 0 }'
}

pixel() {
  if [[ $COMPOSITOR == weston ]]; then
    screenshot "$WORK/pixel.png" && convert "$WORK/pixel.png" -crop "1x1+$1+$2" -depth 8 txt:-
  else
    as_nobody grim -g "$1,$2 1x1" - 2> /dev/null | convert png:- -crop 1x1+0+0 -depth 8 txt:-
  fi | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr a-f A-F
}

# key KEY...: presses and releases the keys in turn, as xdotool key does: XKB key names (a,
# Escape, Return, space, Next), with modifiers as in shift+Tab or ctrl+alt+x. One virtual
# keyboard types them all; the pauses give the client time to bind it before the first key
# and to read the last one before it goes.
key() {
  local args=(-s 700) combo mod
  for combo in "$@"; do
    local mods=()
    IFS=+ read -r -a mods <<< "$combo"
    local name=${mods[-1]}
    unset 'mods[-1]'
    for mod in "${mods[@]}"; do args+=(-M "$mod"); done
    args+=(-k "$name")
    for mod in "${mods[@]}"; do args+=(-m "$mod"); done
    args+=(-s 30)
  done
  as_nobody wtype "${args[@]}" -s 700
}

# pointer ACTION: one action of the virtual pointer (move DX DY | abs X Y W H |
# button left|right|middle | wheel N | sleep MS); returns once the compositor has handled it.
# The device lives from the first action to end_pointer, so clients keep their wl_pointer.
pointer() {
  if [[ -z $POINTER_PID ]]; then
    session_command "$SESSION_BIN/virtual_pointer"
    coproc POINTER { exec "${SESSION_COMMAND[@]}" 2>> "$WORK/pointer.log"; }
  fi
  local reply=""
  echo "$*" >&"${POINTER[1]}"
  read -r -t 5 reply <&"${POINTER[0]}" || true
  [[ $reply == ok ]] || fail "the virtual pointer did not do '$*': $(cat "$WORK/pointer.log")"
}

# end_pointer: removes the virtual pointer; the seat has no pointer (and shows none) after.
end_pointer() {
  [[ -n $POINTER_PID ]] || return 0
  local fd=${POINTER[1]}
  exec {fd}>&-
  wait "$POINTER_PID" 2> /dev/null || true
  POINTER_PID=""
}

# cursor_box [FILE]: where the cursor is drawn over sway's grey background, "WxH+X+Y" in the
# picture, empty when no cursor shows. Takes a screenshot unless given one.
cursor_box() {
  local shot=${1:-$WORK/cursor.png}
  [[ -n ${1:-} ]] || screenshot "$shot" -c
  convert "$shot" -fill white +opaque '#3F3F3F' -fill black -opaque '#3F3F3F' -trim \
    -format '%wx%h%X%Y' info: 2> /dev/null | grep -v '^1x1-' || true
}
