#!/usr/bin/env bash
# Screens the desktop shows nothing on: dark.sh sway|gnome|kde
#   sway: an output showing an empty workspace (headless sway 1.7 cannot power one off, and
#         either way the saver's frame callbacks stop); each output on its own.
#   gnome: mutter's power-save mode, set on its display configuration; every output at once.
#   kde: KWin's DPMS; each output on its own.
# A dark output draws no tick while the others go on; when every output is dark the saver
# sleeps (at most a wake-up a second); lit again, the parade goes on at its pace, no burst.
desktop=$1
case $desktop in
sway) source "$(dirname "$0")/lib.sh" ;;
gnome | kde)
  source "$(dirname "$0")/${desktop}_lib.sh"
  # one output's picture for the end-to-end library's checks (SHOT_OUTPUT, else the first)
  screenshot() { output_shot "${SHOT_OUTPUT:-${OUTPUTS[0]}}" "$1"; }
  region_shot() { screenshot "$1" && region "$1" "$2" "$1"; }
  ;;
*) echo "unknown desktop $desktop" >&2 && exit 2 ;;
esac

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230

case $desktop in
sway)
  start_sway
  OUTPUTS=(HEADLESS-1 HEADLESS-2)
  # sway puts the saver's windows on workspaces 1 and 2, one on each output
  darken() { sway_msg "focus output $1, workspace empty-$1" > /dev/null; }
  light() { sway_msg "focus output $1, workspace $([[ $1 == HEADLESS-1 ]] && echo 1 || echo 2)" > /dev/null; }
  # the other output's parade, in sway's layout
  marching_on() { wait_parade "$BACKDROP" 10 1280x720+1280+0; }
  ;;
gnome)
  start_desktop
  power_save() {
    as_nobody gdbus call --session -d org.gnome.Mutter.DisplayConfig -o /org/gnome/Mutter/DisplayConfig \
      -m org.freedesktop.DBus.Properties.Set org.gnome.Mutter.DisplayConfig PowerSaveMode "<$1>" > /dev/null \
      || skip "mutter refuses to set its power-save mode"
  }
  ;;
kde)
  [[ -x ${DPMS_CLIENT:-} ]] || skip "no dpms_client (plasma-wayland-protocols is needed to build it)"
  session_copy "$DPMS_CLIENT"
  start_desktop
  dpms() { as_nobody "$SESSION_BIN/dpms_client" "$@"; }
  dpms - on | grep -q ' supported ' \
    || skip "KWin's virtual outputs cannot be powered off (its DPMS says unsupported: $(dpms - on | tr '\n' ' '))"
  darken() { [[ $(dpms "$1" off | grep "^$1 ") == "$1 supported 3" ]] || fail "KWin did not power $1 off"; }
  light() { [[ $(dpms "$1" on | grep "^$1 ") == "$1 supported 0" ]] || fail "KWin did not power $1 on"; }
  marching_on() { SHOT_OUTPUT=${OUTPUTS[1]} wait_parade "$BACKDROP" 10 1280x720+0+0; }
  ;;
esac

write_settings HSCROLL=100 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
SESSION_ENV+=(ZOMKA1_TICK_COUNTER="$SESSION_HOME/ticks") # the first output's ticks
start_app --no-title
for output in "${OUTPUTS[@]}"; do
  SHOT_OUTPUT=$output wait_covered "$BACKDROP" 20 || fail "the saver did not cover $output: $(cat "$WORK/app.log")"
done

ticks() { cat "$SESSION_HOME/ticks"; }
# wake_ups: how often the saver's threads have woken so far
wake_ups() {
  cat /proc/"$APP_PID"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'
}
# ticks_in SECONDS: the first output's ticks in that time (the file is written once a second)
ticks_in() {
  local before
  before=$(ticks)
  sleep "$1"
  echo $(($(ticks) - before))
}
# at_pace N: N ticks in 3 s are 10 a second, allowing for the file's one-second steps
at_pace() { (($1 >= 15 && $1 <= 40)); }
# sleeping: no tick and at most a wake-up a second, over 5 s
sleeping() {
  local ticked woken before
  before=$(ticks) woken=$(wake_ups)
  sleep 5
  ticked=$(($(ticks) - before)) woken=$(($(wake_ups) - woken))
  ((ticked == 0 && woken <= 5)) || fail "while every output was dark: $ticked ticks, $woken wake-ups in 5 s ($1)"
}

sleep 1.5
gone=$(ticks_in 3)
at_pace "$gone" || fail "$gone ticks in 3 s before any output went dark"

if [[ $desktop == gnome ]]; then
  power_save 3
  sleep 1.5
  sleeping "power-save mode 3"
  power_save 0
else
  # the first output dark: its ticks stop, the other's parade goes on
  darken "${OUTPUTS[0]}"
  sleep 1.5
  gone=$(ticks_in 3)
  ((gone <= 1)) || fail "$gone ticks in 3 s on ${OUTPUTS[0]}, which was dark"
  marching_on || fail "the parade on ${OUTPUTS[1]} stopped when ${OUTPUTS[0]} went dark"
  # both dark: the saver sleeps
  darken "${OUTPUTS[1]}"
  sleep 1.5
  sleeping "${OUTPUTS[*]} dark"
  light "${OUTPUTS[0]}"
fi
sleep 1.5
gone=$(ticks_in 3)
at_pace "$gone" || fail "$gone ticks in the 3 s after ${OUTPUTS[0]} was lit again, at 10 a second"
app_running || fail "the saver ended"
echo "PASS: dark outputs on $desktop"
