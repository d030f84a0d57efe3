#!/usr/bin/env bash
# The whole program beside XScreenSaver's noseguy (one walking sprite, its
# nearest kin), each on an X server of its own of the same size, in the same
# window of time:
#   bench/whole-program.sh PATH/TO/zomka1
# For 1920x1080 and 3840x2160 it prints, for both programs at their defaults
# (after zomka1's title card): CPU of the program and of its X server, resident
# memory and wake-ups a second, and the ratios. Then zomka1 at HSCROLL=1 (does
# it keep up?), and the time from exec
# to the title card and to the first parade frame (median of 10 starts).
# Then, on a real Xorg whose monitor is powered off (DPMS), the saver's ticks
# and wake-ups in the same time. Exits 1 when a goal is missed.
set -euo pipefail
ZOMKA1=$(realpath "${1:?usage: whole-program.sh PATH/TO/zomka1}")
export ZOMKA1
source "$(dirname "$0")/../tests/qt/e2e/lib.sh"
NOSEGUY=${NOSEGUY:-/usr/libexec/xscreensaver/noseguy}
[[ -x $NOSEGUY ]] || fail "no $NOSEGUY (Debian's xscreensaver-data-extra)"

export XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/run"
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
MEASURE=${ZOMKA_BENCH_SECONDS:-60}
CLOCK_TICKS=$(getconf CLK_TCK)
COUNTER=$WORK/ticks
missed=0

# cpu_ticks PID: user + system time of a process so far, in clock ticks.
cpu_ticks() {
  local stat
  stat=$(< "/proc/$1/stat")
  stat=${stat##*) } # the name in parentheses may hold blanks
  read -r -a fields <<< "$stat"
  echo $((fields[11] + fields[12])) # utime and stime, fields 14 and 15
}

rss_mb() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

now() { date +%s.%N; }
percent() { awk -v t="$1" -v hz="$CLOCK_TICKS" -v s="$2" 'BEGIN { printf "%.2f", 100 * t / hz / s }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# judge CONDITION TEXT: prints the verdict and remembers a miss.
judge() {
  if awk "BEGIN { exit !($1) }"; then echo "  goal met: $2"; else echo "  GOAL MISSED: $2"; missed=1; fi
}

# x_server SIZE: a private Xvfb; prints "PID DISPLAY".
x_server() {
  local file
  file=$(mktemp "$WORK/display.XXXX")
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3> "$file" > /dev/null 2>&1 &
  local pid=$!
  until [[ -s $file ]]; do sleep 0.05; done
  echo "$pid :$(head -n1 "$file")"
}

# side_by_side SIZE: zomka1 and noseguy measured together.
side_by_side() {
  local zx zd nx nd
  read -r zx zd < <(x_server "$1")
  read -r nx nd < <(x_server "$1")
  write_settings HSCROLL=150 uRed=200 uGreen=200 uBlue=250 ObakeFlg=-1
  DISPLAY=$zd "$ZOMKA1" > "$WORK/zomka1.log" 2>&1 &
  local zp=$!
  DISPLAY=$nd "$NOSEGUY" -root > "$WORK/noseguy.log" 2>&1 &
  local np=$!
  sleep 8 # past zomka1's title card
  local t0 a0 b0 c0 d0 wa0 wb0 t1 a1 b1 c1 d1 wa1 wb1
  t0=$(now); a0=$(cpu_ticks $zp); b0=$(cpu_ticks $zx); c0=$(cpu_ticks $np); d0=$(cpu_ticks $nx)
  wa0=$(wakeups $zp); wb0=$(wakeups $np)
  sleep "$MEASURE"
  t1=$(now); a1=$(cpu_ticks $zp); b1=$(cpu_ticks $zx); c1=$(cpu_ticks $np); d1=$(cpu_ticks $nx)
  wa1=$(wakeups $zp); wb1=$(wakeups $np)
  local s zr nr
  s=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
  zr=$(rss_mb $zp); nr=$(rss_mb $np)
  local zc zxc nc nxc
  zc=$(percent $((a1 - a0)) "$s"); zxc=$(percent $((b1 - b0)) "$s")
  nc=$(percent $((c1 - c0)) "$s"); nxc=$(percent $((d1 - d0)) "$s")
  local zt nt zw nw
  zt=$(awk -v a="$zc" -v b="$zxc" 'BEGIN { printf "%.2f", a + b }')
  nt=$(awk -v a="$nc" -v b="$nxc" 'BEGIN { printf "%.2f", a + b }')
  zw=$(awk -v n=$((wa1 - wa0)) -v s="$s" 'BEGIN { printf "%.1f", n / s }')
  nw=$(awk -v n=$((wb1 - wb0)) -v s="$s" 'BEGIN { printf "%.1f", n / s }')
  printf '%s over %.0f s   program CPU   X server   together   resident   wake-ups/s\n' "$1" "$s"
  printf '  zomka1          %6s %%   %6s %%   %6s %%   %6s MB   %6s (%.1f a tick)\n' "$zc" "$zxc" "$zt" "$zr" "$zw" \
    "$(awk -v w="$zw" 'BEGIN { print w * 0.15 }')"
  printf '  noseguy         %6s %%   %6s %%   %6s %%   %6s MB   %6s\n' "$nc" "$nxc" "$nt" "$nr" "$nw"
  printf '  zomka1/noseguy  %6s     %6s     %6s     %6s      %6s\n' "$(ratio "$zc" "$nc")" "$(ratio "$zxc" "$nxc")" \
    "$(ratio "$zt" "$nt")" "$(ratio "$zr" "$nr")" "$(ratio "$zw" "$nw")"
  judge "$zt < 0.8 * $nt" "zomka1 with its X server below 0.8x noseguy's CPU"
  judge "$zw * 0.15 <= 2" "at most two wake-ups a tick"
  RSS[$1]=$zr
  kill $zp $np; kill $zx $nx
  wait $zp $np $zx $nx 2> /dev/null || true
}

# keep_up: at HSCROLL=1 the saver runs a thousand ticks a second.
keep_up() {
  start_x 1920x1080
  write_settings HSCROLL=1 uRed=200 uGreen=200 uBlue=250 ObakeFlg=-1
  ZOMKA1_TICK_COUNTER=$COUNTER start_app
  sleep 8
  local n0 n1
  n0=$(cat "$COUNTER"); sleep 10; n1=$(cat "$COUNTER")
  echo "HSCROLL=1: $(((n1 - n0) / 10)) ticks/s"
  judge "$(((n1 - n0) / 10)) >= 900" "900 ticks a second or more"
  kill -TERM "$APP_PID"; wait_app_exit 5 || true
  kill "$XVFB_PID"; XVFB_PID=""
}

# start_times: exec to the title card's window, and to the saver's, mapped on the screen (polled
# every 5 ms or so).
start_times() {
  start_x 1920x1080
  write_settings HSCROLL=150 uRed=200 uGreen=200 uBlue=250 ObakeFlg=-1
  local title=() saver=() n t0
  for n in $(seq 10); do
    t0=$(now)
    start_app
    until xdotool search --onlyvisible --name '^Form2$' > /dev/null; do sleep 0.005; done
    title+=("$(awk -v a="$t0" -v b="$(now)" 'BEGIN { printf "%.0f", 1000 * (b - a) }')")
    until xdotool search --onlyvisible --name '^Form1$' > /dev/null; do sleep 0.005; done
    saver+=("$(awk -v a="$t0" -v b="$(now)" 'BEGIN { printf "%.0f", 1000 * (b - a) - 6250 }')")
    kill -TERM "$APP_PID"; wait_app_exit 5 || true
  done
  median() { printf '%s\n' "$@" | sort -n | sed -n 5p; }
  echo "exec to the title card: $(median "${title[@]}") ms (median of 10); to the first parade frame: 6250 ms of title + $(median "${saver[@]}") ms"
  kill "$XVFB_PID"; XVFB_PID=""
}

# dark_screens: the monitor powered off for the whole time: no tick, and at most one wake-up a second
# (one more for the two ends of the time). Only as root, which Xorg here needs.
dark_screens() {
  XORG_DPMS_SHIM=${XORG_DPMS_SHIM:-$(dirname "$ZOMKA1")/bench/libxorg_dpms_shim.so}
  export XORG_DPMS_SHIM
  if ! start_xorg_dpms 1920x1080 2> "$WORK/xorg.why"; then
    echo "dark screens: not measured, $(cat "$WORK/xorg.why")"
    return
  fi
  write_settings HSCROLL=150 uRed=200 uGreen=200 uBlue=250 ObakeFlg=-1
  ZOMKA1_TICK_COUNTER=$COUNTER start_app --no-title
  sleep 3
  xset dpms force off
  sleep 3 # the saver asks once a second; the counter is written once a second
  local n0 n1 w0 w1 t0 t1 s w
  n0=$(cat "$COUNTER"); w0=$(wakeups "$APP_PID"); t0=$(now)
  sleep "$MEASURE"
  n1=$(cat "$COUNTER"); w1=$(wakeups "$APP_PID"); t1=$(now)
  s=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
  w=$((w1 - w0))
  printf 'dark screens over %.0f s: %d ticks, %d wake-ups (%.2f a second)\n' "$s" $((n1 - n0)) "$w" \
    "$(awk -v n="$w" -v s="$s" 'BEGIN { print n / s }')"
  judge "$n1 == $n0" "no tick while the monitor is off"
  judge "$w <= $s + 1" "at most one wake-up a second while the monitor is off"
  xset dpms force on
  kill -TERM "$APP_PID"; wait_app_exit 5 || true
  kill "$XORG_PID"; wait "$XORG_PID" 2> /dev/null || true; XORG_PID=""
}

declare -A RSS
side_by_side 1920x1080
side_by_side 3840x2160
judge "${RSS[1920x1080]} <= 35" "resident memory at 1920x1080 at most 35 MB"
judge "${RSS[3840x2160]} <= ${RSS[1920x1080]} + 28" "at 3840x2160 at most 28 MB more than at 1920x1080"
keep_up
start_times
dark_screens
exit $missed
