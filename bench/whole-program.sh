#!/usr/bin/env bash
# The whole program on an X server of its own at 1920x1080:
#   bench/whole-program.sh PATH/TO/zomka1
# 1. At the default 150 ms tick: the CPU that zomka1 and the X server use
#    (goal: under 1 % of one core each).
# 2. At HSCROLL=1: whether the saver keeps up (goal: 900 ticks a second or more).
# Each phase measures for ZOMKA_BENCH_SECONDS (30) once the saver is running,
# so the title card before it is left out. Exits 1 when a goal is missed.
set -euo pipefail
ZOMKA1=$(realpath "${1:?usage: whole-program.sh PATH/TO/zomka1}")
export ZOMKA1
source "$(dirname "$0")/../tests/e2e/lib.sh"

MEASURE=${ZOMKA_BENCH_SECONDS:-30}
CLOCK_TICKS=$(getconf CLK_TCK)
COUNTER=$WORK/ticks
export ZOMKA1_TICK_COUNTER=$COUNTER

# cpu_ticks PID: user + system time of a process so far, in clock ticks.
cpu_ticks() {
  local stat
  stat=$(< "/proc/$1/stat")
  stat=${stat##*) } # the name in parentheses may hold blanks
  read -r -a fields <<< "$stat"
  echo $((fields[11] + fields[12])) # utime and stime, fields 14 and 15
}

now() { date +%s.%N; }

# fresh_count: waits for the saver's next once-a-second tick count and prints it.
fresh_count() {
  local old new deadline=$((SECONDS + 30))
  old=$(cat "$COUNTER" 2> /dev/null || true)
  while :; do
    new=$(cat "$COUNTER" 2> /dev/null || true)
    [[ -n $new && $new != "$old" ]] && break
    app_running || fail "zomka1 ended: $(cat "$WORK/app.log")"
    ((SECONDS < deadline)) || fail "the saver never started ticking"
    sleep 0.005
  done
  echo "$new"
}

percent() { awk -v t="$1" -v hz="$CLOCK_TICKS" -v s="$2" 'BEGIN { printf "%.2f", 100 * t / hz / s }'; }

# run_phase HSCROLL: sets APP_CPU, X_CPU (% of one core) and RATE (ticks/s).
run_phase() {
  write_settings "HSCROLL=$1" uRed=200 uGreen=200 uBlue=250 ObakeFlg=-1
  rm -f "$COUNTER"
  start_app
  fresh_count > /dev/null # past the title card: the saver is ticking
  local n0 t0 a0 x0 n1 t1 a1 x1
  n0=$(fresh_count); t0=$(now); a0=$(cpu_ticks "$APP_PID"); x0=$(cpu_ticks "$XVFB_PID")
  sleep "$MEASURE"
  n1=$(fresh_count); t1=$(now); a1=$(cpu_ticks "$APP_PID"); x1=$(cpu_ticks "$XVFB_PID")
  kill -TERM "$APP_PID"
  wait_app_exit 5 || fail "zomka1 did not end on SIGTERM"
  local elapsed
  elapsed=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
  APP_CPU=$(percent $((a1 - a0)) "$elapsed")
  X_CPU=$(percent $((x1 - x0)) "$elapsed")
  RATE=$(awk -v n=$((n1 - n0)) -v s="$elapsed" 'BEGIN { printf "%.0f", n / s }')
}

missed=0
# judge CONDITION: "goal met" or "GOAL MISSED" into VERDICT.
judge() {
  if awk "BEGIN { exit !($1) }"; then VERDICT="goal met"; else VERDICT="GOAL MISSED"; missed=1; fi
}

start_x 1920x1080
run_phase 150
judge "$APP_CPU < 1"; app=$VERDICT
judge "$X_CPU < 1"; x=$VERDICT
echo "HSCROLL=150 over ${MEASURE}s: zomka1 ${APP_CPU}% of a core ($app), Xvfb ${X_CPU}% ($x), ${RATE} ticks/s"
run_phase 1
judge "$RATE >= 900"
echo "HSCROLL=1 over ${MEASURE}s: ${RATE} ticks/s ($VERDICT), zomka1 ${APP_CPU}% of a core, Xvfb ${X_CPU}%"
exit $missed
