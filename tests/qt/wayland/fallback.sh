#!/usr/bin/env bash
# WAYLAND_DISPLAY names something that is no compositor to use: fallback.sh CASE
#   stale           a socket file's name, nobody listening (a stale session's variable)
#   mute, drop      a listener that takes the connection and never answers (a stopped
#                   compositor), or drops it at once
# with DISPLAY naming an X server that answers: the saver runs on X. mute-alone, drop-alone:
# the same listeners with no X to fall back to: one sentence and status 1 within a few
# seconds, and meanwhile another copy on X starts all the same.
source "$(dirname "$0")/../e2e/lib.sh"

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230

start_x 640x480
write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
socket=$XDG_RUNTIME_DIR/wayland-9
case ${1%-alone} in
stale) : > "$socket" ;;
mute | drop)
  "$WAYLAND_PEER" "$socket" "${1%-alone}" > "$WORK/peer.log" 2>&1 &
  for _ in {1..100}; do [[ -s $WORK/peer.log ]] && break; sleep 0.05; done
  [[ $(cat "$WORK/peer.log") == ready ]] || fail "the listener did not come up: $(cat "$WORK/peer.log")"
  ;;
*) fail "unknown case $1" ;;
esac

if [[ $1 != *-alone ]]; then
  WAYLAND_DISPLAY=wayland-9 start_app --no-title
  wait_parade "$BACKDROP" 20 || fail "the saver did not march on X: $(cat "$WORK/app.log")"
  xdotool key a
  wait_app_exit 3 || fail "a key did not end the saver"
  echo "PASS: wayland fallback $1"
  exit 0
fi

env -u DISPLAY WAYLAND_DISPLAY=wayland-9 timeout 10 "$ZOMKA1" > "$WORK/alone.out" 2> "$WORK/alone.err" &
alone=$!
sleep 0.5 # still waiting for an answer
start_app --no-title
status=0
wait "$alone" || status=$?
[[ $status == 1 ]] || fail "exit status $status without X: $(cat "$WORK/alone.err")"
[[ $(wc -l < "$WORK/alone.err") == 1 ]] && grep -q '^zomka1: .*"wayland-9"' "$WORK/alone.err" \
  || fail "not one sentence naming the Wayland display: $(cat "$WORK/alone.err")"
[[ ! -s $WORK/alone.out ]] || fail "wrote to stdout: $(cat "$WORK/alone.out")"
wait_parade "$BACKDROP" 20 || fail "the copy on X did not run beside it: $(cat "$WORK/app.log")"
echo "PASS: wayland fallback $1"
