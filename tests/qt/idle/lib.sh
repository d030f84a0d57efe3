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

# no_saver_for SECONDS WHY: the launcher starts no saver in that time (none runs), and runs on.
no_saver_for() {
  local deadline=$((SECONDS + $1)) started
  started=$(grep -c "the saver starts (process" "$WORK/app.log" || true)
  while ((SECONDS < deadline)); do
    [[ -z $(saver_pid) ]] || fail "a saver started $2: $(cat "$WORK/app.log")"
    app_running || fail "the launcher ended: $(cat "$WORK/app.log")"
    sleep 0.2
  done
  [[ $(grep -c "the saver starts (process" "$WORK/app.log" || true) == "$started" ]] \
    || fail "the launcher started a saver $2: $(cat "$WORK/app.log")"
}

# end_others: ends the buses and OTHER_PID (a client of the test's), where they still run.
OTHER_PID=""
end_others() {
  local pid
  for pid in "$OTHER_PID" "$BUS_PID" "$SYSTEM_BUS_PID"; do
    [[ -z $pid ]] || kill "$pid" 2> /dev/null || true
  done
}

# start_bus [system]: a session bus of the test's own; DBUS_SESSION_BUS_ADDRESS names it. With
# "system", a second one that stands in for the system bus, named by DBUS_SYSTEM_BUS_ADDRESS.
BUS_PID=""
SYSTEM_BUS_PID=""
start_bus() {
  command -v dbus-daemon > /dev/null || fail "no dbus-daemon; tools/install-deps.sh installs it"
  local name=${1:-bus}
  dbus-daemon --session --address="unix:path=$WORK/$name" --nofork --print-pid > "$WORK/$name.pid" 2> "$WORK/$name.log" &
  local waited=0
  until [[ -S $WORK/$name && -s $WORK/$name.pid ]]; do
    sleep 0.05; waited=$((waited + 1))
    ((waited < 100)) || fail "dbus-daemon did not start: $(cat "$WORK/$name.log")"
  done
  if [[ $name == system ]]; then
    SYSTEM_BUS_PID=$(cat "$WORK/$name.pid")
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$WORK/system"
  else
    BUS_PID=$(cat "$WORK/$name.pid")
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/bus"
  fi
}

# start_stand_in [--mutter] [--gnome] [--logind] [--notifications]: KDE's power manager and the
# freedesktop screen saver (or GNOME Shell's alone; and GNOME's idle monitor; logind; the
# desktop's notifications, each Notify in $WORK/stand-in.log), stood in for on the test's buses
# (desktop_stand_in.py); stand_in COMMAND tells them what to answer or send (inhibit, uninhibit,
# lock, unlock; idle, input; lock-session ID).
# In a Wayland test's session (../wayland/session.sh) they run there, as its user.
start_stand_in() {
  local program
  program=$(dirname "${BASH_SOURCE[0]}")/desktop_stand_in.py
  if declare -F session_coproc > /dev/null; then
    session_copy "$program"
    session_coproc STAND_IN "$WORK/stand-in.log" /usr/bin/python3 "$SESSION_BIN/desktop_stand_in.py" "$@"
  else
    coproc STAND_IN { exec /usr/bin/python3 "$program" "$@" 2>> "$WORK/stand-in.log"; }
  fi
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
