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
# The desktop's own blank before the saver: said when the entry is written, with the way out;
# nothing when the saver comes first. GNOME's idle-delay from a keyfile of the test's (5 minutes
# unless set); KDE's screen off from its file, its lock at its defaults (5 minutes) or off.
gsettings_at_default() { env -u DBUS_SESSION_BUS_ADDRESS GSETTINGS_BACKEND=keyfile gsettings "$@"; }
[[ $(gsettings_at_default get org.gnome.desktop.session idle-delay 2> /dev/null) == "uint32 300" ]] \
  || fail "no gsettings with GNOME's schemas (libglib2.0-bin, gsettings-desktop-schemas)"
keyfile=$XDG_CONFIG_HOME/glib-2.0/settings/keyfile
mkdir -p "${keyfile%/*}"
#  XDG_CURRENT_DESKTOP  GNOME's delay  KDE's files  MINUTES  said on stderr ("-": nothing)
blank_cases="
   -                    default        none         10       GNOME blanks the screen after 5 idle minutes * gsettings set org.gnome.desktop.session idle-delay 900,
   ubuntu:GNOME         default        none         6.5      GNOME blanks the screen after 5 idle minutes * idle-delay 720, or give the launcher fewer minutes than 5.
   GNOME                default        none         4.99     -
   GNOME                0              none         600      -
   KDE                  default        lock-on      10       KDE locks the screen after 5 idle minutes
   KDE                  default        lock-off     8        KDE turns the screen off after 7 idle minutes * set it to 13 minutes there
   KDE                  default        lock-off     6        -
   -                    0              lock-off     8        KDE turns the screen off after 7 idle minutes
   -                    default        lock-on      4        -
"
while read -r desktop delay kde minutes said; do
  [[ -n $desktop ]] || continue
  rm -f "$XDG_CONFIG_HOME/kscreenlockerrc" "$XDG_CONFIG_HOME/powermanagementprofilesrc" "$keyfile"
  [[ $delay == default ]] || printf '[org/gnome/desktop/session]\nidle-delay=uint32 %s\n' "$delay" > "$keyfile"
  [[ $kde == none ]] || printf '[AC][DPMSControl]\nidleTime=420\n' > "$XDG_CONFIG_HOME/powermanagementprofilesrc"
  [[ $kde != lock-off ]] || printf '[Daemon]\nAutolock=false\n' > "$XDG_CONFIG_HOME/kscreenlockerrc"
  named=(-u XDG_CURRENT_DESKTOP)
  [[ $desktop == - ]] || named=(XDG_CURRENT_DESKTOP="$desktop")
  env "${named[@]}" GSETTINGS_BACKEND=keyfile timeout 10 "$ZOMKA1" --idle-autostart "$minutes" \
    > "$WORK/out.log" 2> "$WORK/err.log" || fail "--idle-autostart $minutes on $desktop failed: $(cat "$WORK/err.log")"
  grep -q "^zomka1: from the next login on" "$WORK/out.log" || fail "--idle-autostart $minutes said: $(cat "$WORK/out.log")"
  if [[ $said == - ]]; then
    [[ ! -s $WORK/err.log ]] || fail "--idle-autostart $minutes on $desktop warned: $(cat "$WORK/err.log")"
  else
    [[ $(wc -l < "$WORK/err.log") == 1 ]] && grep -q "^zomka1: ${said// \* /.*}" "$WORK/err.log" \
      || fail "--idle-autostart $minutes on $desktop ($delay, $kde) said: $(cat "$WORK/err.log")"
  fi
done <<< "$blank_cases"
rm -rf "$XDG_CONFIG_HOME/kscreenlockerrc" "$XDG_CONFIG_HOME/powermanagementprofilesrc" "$XDG_CONFIG_HOME/glib-2.0"

# Off: only our entry goes.
touch "$XDG_CONFIG_HOME/autostart/other.desktop"
timeout 10 "$ZOMKA1" --no-idle-autostart > "$WORK/out.log" 2>&1 || fail "--no-idle-autostart failed: $(cat "$WORK/out.log")"
[[ ! -e $entry && -e $XDG_CONFIG_HOME/autostart/other.desktop ]] || fail "off left: $(ls "$XDG_CONFIG_HOME/autostart")"
echo "PASS: idle launcher's command lines"
