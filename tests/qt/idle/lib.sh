# Shared pieces of the idle launcher's tests, on any desktop: its saver (the
# launcher's child), a private session bus and stand-ins of the desktop's
# services on it. Sourced after the desktop's own library (../e2e/lib.sh or
# ../wayland/lib.sh), with the launcher started by start_app (APP_PID).

IDLE_MINUTES=0.05 # 3 s
IDLE_SECONDS=3
SLACK=4 # a start due at IDLE_SECONDS comes within this many more

# saver_pid: the launcher's saver, if one runs.
saver_pid() { pgrep -P "$APP_PID" || true; }

# wait_saver SECONDS [OLD_PID]: the pid of a saver the launcher started (not OLD_PID) within
# that time; fails the test otherwise.
wait_saver() {
  local deadline=$((SECONDS + $1)) pid
  while :; do
    pid=$(saver_pid)
    [[ -n $pid && $pid != "${2:-}" ]] && { echo "$pid"; return; }
    app_running || fail "the launcher ended: $(cat "$WORK/app.log")"
    ((SECONDS < deadline)) || fail "the launcher started no saver in $1 s: $(cat "$WORK/app.log")"
    sleep 0.1
  done
}

# wait_gone PID SECONDS: true once that process has ended (or is a zombie).
wait_gone() {
  local deadline=$((SECONDS + $2))
  while kill -0 "$1" 2> /dev/null && [[ $(ps -o stat= -p "$1") != Z* ]]; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# no_saver_for SECONDS WHY: the launcher starts no saver in that time, and runs on.
no_saver_for() {
  local deadline=$((SECONDS + $1))
  while ((SECONDS < deadline)); do
    [[ -z $(saver_pid) ]] || fail "a saver started $2: $(cat "$WORK/app.log")"
    app_running || fail "the launcher ended: $(cat "$WORK/app.log")"
    sleep 0.2
  done
  ! grep -q "the saver starts (process" "$WORK/app.log" || fail "the launcher started a saver $2: $(cat "$WORK/app.log")"
}

# end_others: ends the bus and OTHER_PID (a client of the test's), where they still run.
OTHER_PID=""
end_others() {
  local pid
  for pid in "$OTHER_PID" "$BUS_PID"; do
    [[ -z $pid ]] || kill "$pid" 2> /dev/null || true
  done
}

# start_bus: a session bus of the test's own; DBUS_SESSION_BUS_ADDRESS names it.
BUS_PID=""
start_bus() {
  command -v dbus-daemon > /dev/null || fail "no dbus-daemon; tools/install-deps.sh installs it"
  dbus-daemon --session --address="unix:path=$WORK/bus" --nofork --print-pid > "$WORK/bus.pid" 2> "$WORK/bus.log" &
  local waited=0
  until [[ -S $WORK/bus && -s $WORK/bus.pid ]]; do
    sleep 0.05; waited=$((waited + 1))
    ((waited < 100)) || fail "dbus-daemon did not start: $(cat "$WORK/bus.log")"
  done
  BUS_PID=$(cat "$WORK/bus.pid")
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/bus"
}

# start_stand_in [--mutter]: KDE's power manager and the freedesktop screen saver (and GNOME's
# idle monitor), stood in for on the test's bus; stand_in COMMAND tells them what to answer
# (inhibit, uninhibit, lock, unlock; idle, input).
start_stand_in() {
  coproc STAND_IN { exec /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/desktop_stand_in.py" "$@" 2>> "$WORK/stand-in.log"; }
  local reply=""
  read -r -t 10 reply <&"${STAND_IN[0]}" || true
  [[ $reply == ok ]] || fail "the stand-in did not start: $(cat "$WORK/stand-in.log")"
}

stand_in() {
  local reply=""
  echo "$1" >&"${STAND_IN[1]}"
  read -r -t 5 reply <&"${STAND_IN[0]}" || true
  [[ $reply == ok ]] || fail "the stand-in did not $1: $(cat "$WORK/stand-in.log")"
}
