#!/usr/bin/env bash
# The idle launcher's command lines that need no desktop: MINUTES that cannot be read, a
# session with nothing to watch, and turning the start at login on and off.
source "$(dirname "$0")/../e2e/lib.sh"
export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 0700 -p "$XDG_RUNTIME_DIR"

# one_sentence STATUS ARGS...: zomka1 ends with that status and one "zomka1: " line on stderr.
one_sentence() {
  local expected=$1 status=0
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS timeout 10 "$ZOMKA1" "$@" \
    > "$WORK/out.log" 2> "$WORK/err.log" || status=$?
  [[ $status == "$expected" ]] || fail "$*: exit status $status: $(cat "$WORK/err.log")"
  [[ $(wc -l < "$WORK/err.log") == 1 && $(head -c 8 "$WORK/err.log") == "zomka1: " ]] \
    || fail "$*: not one sentence on stderr: $(cat "$WORK/err.log")"
}

for minutes in 0 0.0 0.00000000001 0.009 1441 1440.5 1,5 -3 ten ""; do
  one_sentence 1 --idle "$minutes"
  grep -q "not \"$minutes\"" "$WORK/err.log" || fail "--idle '$minutes': $(cat "$WORK/err.log")"
done
one_sentence 1 --idle
one_sentence 1 --idle-autostart 0
# A good time, but nothing to take the idle time from.
one_sentence 1 --idle 0.05
grep -q "no idle time to watch" "$WORK/err.log" || fail "without a desktop: $(cat "$WORK/err.log")"
[[ -z $(ls "$XDG_CONFIG_HOME") ]] || fail "the failed starts wrote: $(ls -R "$XDG_CONFIG_HOME")"

# On: the entry names this very program, with its minutes and the saver's options.
entry=$XDG_CONFIG_HOME/autostart/zomka1-idle.desktop
timeout 10 "$ZOMKA1" --idle-autostart 0.5 --ghost > "$WORK/out.log" 2>&1 || fail "--idle-autostart failed: $(cat "$WORK/out.log")"
grep -q "^zomka1: from the next login on, .* after 0.5 idle minutes ($entry).$" "$WORK/out.log" \
  || fail "--idle-autostart said: $(cat "$WORK/out.log")"
[[ $(grep '^Exec=' "$entry") == "Exec=$(realpath "$ZOMKA1") --idle 0.5 --ghost" ]] \
  || fail "the entry runs: $(grep '^Exec=' "$entry")"
command -v desktop-file-validate > /dev/null || fail "no desktop-file-validate; tools/install-deps.sh installs it"
out=$(timeout 10 desktop-file-validate "$entry" 2>&1) && [[ -z $out ]] || fail "desktop-file-validate: $out"
# Off: only our entry goes.
touch "$XDG_CONFIG_HOME/autostart/other.desktop"
timeout 10 "$ZOMKA1" --no-idle-autostart > "$WORK/out.log" 2>&1 || fail "--no-idle-autostart failed: $(cat "$WORK/out.log")"
[[ ! -e $entry && -e $XDG_CONFIG_HOME/autostart/other.desktop ]] || fail "off left: $(ls "$XDG_CONFIG_HOME/autostart")"
echo "PASS: idle launcher's command lines"
