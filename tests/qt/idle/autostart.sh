#!/usr/bin/env bash
# --idle-autostart run from programs at awkward paths: every entry it says it wrote is one that
# GLib's reader (gnome-session's) starts, naming the program exactly, in Exec and in TryExec;
# every path it would not start is refused with one sentence, and nothing is written.
source "$(dirname "$0")/../e2e/lib.sh"
READ_ENTRY=$(dirname "$0")/read_entry.py
/usr/bin/python3 -c 'import gi; gi.require_version("Gio", "2.0")' 2> /dev/null \
  || fail "no python3-gi with GLib's Gio; tools/install-deps.sh installs python3-gi gir1.2-glib-2.0"

# program_at NAME: a copy of zomka1 in a folder of that name (a hard link where it can be).
program_at() {
  local folder=$WORK/programs/$1
  mkdir -p "$folder"
  ln "$ZOMKA1" "$folder/zomka1" 2> /dev/null || cp "$ZOMKA1" "$folder/zomka1"
  echo "$folder/zomka1"
}

# turn_on PROGRAM: PROGRAM --idle-autostart 5 in a config folder of its own; STATUS, ENTRY.
turn_on() {
  export XDG_CONFIG_HOME=$WORK/config-$((++runs))
  ENTRY=$XDG_CONFIG_HOME/autostart/zomka1-idle.desktop
  STATUS=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS timeout 10 "$1" --idle-autostart 5 \
    > "$WORK/out.log" 2> "$WORK/err.log" || STATUS=$?
}
runs=0

started=(plain 'a b' "it's" '$HOME' 'a\b' 'a\sb' '"q"' '`id`' '~' 'a;b&c' $'\xe3\x82\xbe\xe3\x83\xa0\xe3\x82\xab')
for name in "${started[@]}"; do
  program=$(program_at "$name")
  turn_on "$program"
  [[ $STATUS == 0 ]] || fail "--idle-autostart from $program: status $STATUS: $(cat "$WORK/err.log")"
  read_back=$(timeout 10 /usr/bin/python3 "$READ_ENTRY" "$ENTRY")
  [[ $read_back == "$program"$'\n'"$program" ]] \
    || fail "GLib reads the entry for $program as: $read_back (the entry: $(cat "$ENTRY"))"
done

refused=($'\xff' $'\x82\xbe' '100%' '%u')
for name in "${refused[@]}"; do
  program=$(program_at "$name")
  turn_on "$program"
  [[ $STATUS == 1 ]] || fail "--idle-autostart from $program: status $STATUS: $(cat "$WORK/out.log")"
  [[ $(wc -l < "$WORK/err.log") == 1 ]] && LC_ALL=C grep -q '^zomka1: the desktop would not start ".*" from an autostart entry' \
    "$WORK/err.log" || fail "--idle-autostart from $program said: $(cat "$WORK/err.log")"
  [[ ! -e $ENTRY && ! -s $WORK/out.log ]] || fail "--idle-autostart from $program wrote: $(cat "$ENTRY")"
done
echo "PASS: idle launcher's autostart entries as GLib reads them"
