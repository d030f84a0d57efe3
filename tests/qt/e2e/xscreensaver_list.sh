#!/usr/bin/env bash
# zomka1 --add-to-xscreensaver and --remove-from-xscreensaver against the real XScreenSaver: the
# file its settings app writes, the daemon that runs the list, and the settings app reading ours.
# xscreensaver_list.sh settings-file
source "$(dirname "$0")/lib.sh"

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230
SKIP=77         # ctest reads this status as "skipped"

[[ $1 == settings-file ]] || fail "unknown case $1"
[[ $(id -u) == 0 ]] || { echo "SKIP: needs root to run XScreenSaver as an unprivileged user"; exit $SKIP; }
# The daemon puts its hacks' folder first in PATH: an installed zomka1 would run instead of ours.
[[ ! -e /usr/libexec/xscreensaver/zomka1 ]] || { echo "SKIP: an installed zomka1 would run instead"; exit $SKIP; }

start_x 1280x1024 # room for the settings app's window
chmod 711 "$WORK"
home=$WORK/xss
file=$home/.xscreensaver
mkdir -p "$home/config" "$home/run" "$home/bin"
cp "$ZOMKA1" "$home/zomka1"
write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
cp "$XDG_CONFIG_HOME/ZOMKA.INI" "$home/config/"
# What the list's "zomka1 --root" finds in PATH: the program under test, noting that it ran.
printf '#!/bin/sh\necho $$ > "$HOME/hack.pid"\nexec "$HOME/zomka1" "$@"\n' > "$home/bin/zomka1"
chmod 755 "$home/bin/zomka1"
chown -R nobody:nogroup "$home"
chmod 700 "$home" "$home/run"

# XScreenSaver launches no hacks as root: everything runs as nobody, in this test's home.
as_user() {
  setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env -- env HOME="$home" SHELL=/bin/sh \
    PATH="$home/bin:/usr/bin:/bin" DISPLAY="$DISPLAY" LC_ALL="$LC_ALL" XDG_CONFIG_HOME="$home/config" \
    XDG_RUNTIME_DIR="$home/run" "$@"
}

# edit_list OPTION: runs zomka1 with it as the user; its one line in $WORK/edit.out, its status checked.
edit_list() {
  as_user "$home/zomka1" "--$1" > "$WORK/edit.out" 2> "$WORK/edit.err" || fail "--$1 failed: $(cat "$WORK/edit.err")"
  [[ ! -s $WORK/edit.err && $(wc -l < "$WORK/edit.out") == 1 ]] || fail "--$1 said more than one line: $(cat "$WORK/edit.*")"
}

# entries FILE: the number of entries in its list, one a line as the settings app writes it.
entries() { awk '/^programs:/ { list = 1; next } list && /^$/ { exit } list { n++ } END { print n + 0 }' "$1"; }

# settings_save: xscreensaver-settings on the user's file (or on none), made to save it with a click
# on the "+" of "Blank After" (its window sits at 0,0, no window manager moving it).
settings_save() {
  local before shell settings="" child
  before=$(stat -c %i.%Y "$file" 2> /dev/null || echo none)
  as_user xscreensaver-settings > "$WORK/settings.log" 2>&1 &
  shell=$! # a subshell of ours, whose one child is the settings app
  local deadline=$((SECONDS + 15))
  until [[ -n $settings ]] && xdotool search --onlyvisible --pid "$settings" > /dev/null 2>&1; do
    ((SECONDS < deadline)) || fail "xscreensaver-settings showed no window: $(cat "$WORK/settings.log")"
    sleep 0.2
    settings=$(ps -o pid= --ppid "$shell" | tr -d ' ')
  done
  sleep 1.5
  xdotool mousemove 270 594 click 1
  until [[ $(stat -c %i.%Y "$file" 2> /dev/null || echo none) != "$before" ]]; do
    ((SECONDS < deadline)) || fail "xscreensaver-settings saved nothing (has its window's layout moved?)"
    sleep 0.2
  done
  sleep 0.5 # it writes a temporary file and renames it: the file is whole, wait for the app to settle
  for child in $(ps -o pid= --ppid "$settings") "$settings"; do kill "$child" 2> /dev/null || true; done
  wait "$shell" 2> /dev/null || true
}

# No fades: while the screen fades back, XScreenSaver holds the pointer, and the settings app's
# clicks are lost. From the X resources, which the settings app also writes into the file; it reads
# them whatever file there is, so its files here differ from the defaults' in this, and alike.
printf 'XScreenSaver.fade: False\nXScreenSaver.unfade: False\n' | xrdb -merge
as_user xscreensaver -no-splash > "$WORK/xscreensaver.log" 2>&1 &
APP_PID=$!
deadline=$((SECONDS + 10))
until as_user xscreensaver-command -version > /dev/null 2>&1; do
  ((SECONDS < deadline)) || fail "XScreenSaver did not start: $(cat "$WORK/xscreensaver.log")"
  sleep 0.2
done

# The file the settings app writes where there was none, and zomka1 added to it.
settings_save
cp "$file" "$WORK/settings-written"
count=$(entries "$WORK/settings-written")
((count > 100)) || fail "the settings app wrote a list of $count entries"
edit_list add-to-xscreensaver
grep -qF "as entry $((count + 1))." "$WORK/edit.out" || fail "not entry $((count + 1)): $(cat "$WORK/edit.out")"
cp "$file" "$WORK/added"
[[ $(entries "$WORK/added") == $((count + 1)) ]] || fail "the list did not grow by one entry"
awk '/^programs:/ { list = 1 } list && /^$/ { print last; exit } { last = $0 }' "$WORK/added" | grep -q 'zomka1 --root' \
  || fail "zomka1 is not the list's last entry"
grep -vF 'zomka1 --root' "$WORK/added" | cmp -s - "$WORK/settings-written" || fail "more than zomka1's line changed"
edit_list add-to-xscreensaver
cmp -s "$file" "$WORK/added" || fail "adding twice changed the file"

# run_entry N: the daemon runs entry N, which must be the parade of the program under test; then
# it stops it again.
run_entry() {
  rm -f "$home/hack.pid"
  as_user xscreensaver-command -select "$1" > /dev/null || fail "xscreensaver-command -select $1 failed"
  wait_parade "$BACKDROP" 30 || fail "entry $1 is not the parade: $(cat "$WORK/xscreensaver.log")"
  [[ -s $home/hack.pid ]] || fail "XScreenSaver ran another zomka1 than the one under test"
  local hack deadline=$((SECONDS + 5))
  hack=$(cat "$home/hack.pid")
  as_user xscreensaver-command -deactivate > /dev/null
  while [[ -e /proc/$hack ]]; do
    ((SECONDS < deadline)) || fail "the saver outlived XScreenSaver's -deactivate"
    sleep 0.1
  done
}

# The daemon runs it from there: the parade of the program under test, on its own backdrop.
run_entry $((count + 1))

edit_list remove-from-xscreensaver
cmp -s "$file" "$WORK/settings-written" || fail "removing did not give back the settings app's file"
edit_list remove-from-xscreensaver
grep -q 'is not in' "$WORK/edit.out" || fail "a second removal said: $(cat "$WORK/edit.out")"
cmp -s "$file" "$WORK/settings-written" || fail "removing twice changed the file"

# A list written the way XScreenSaver's reader reads it and a plain reading would not: an escape in
# a key (that list comes first, so the next one wins), a key split over two lines, an entry of only
# "\r", and a line ending in three backslashes before an empty one, which joins the line after it
# too. XScreenSaver then lists three entries; zomka1 is the fourth, and that is the one it runs.
cat > "$file" << 'EOF'
pr\ograms:	qix --root \n
pro\
grams:	maze --root \n\r\n	qix --root \\\

	 -delay 20000 \n
EOF
chown nobody:nogroup "$file"
cp "$file" "$WORK/hand-written"
edit_list add-to-xscreensaver
grep -qF "as entry 4." "$WORK/edit.out" || fail "XScreenSaver's reader makes it entry 4: $(cat "$WORK/edit.out")"
run_entry 4
edit_list remove-from-xscreensaver
cmp -s "$file" "$WORK/hand-written" || fail "removing did not give back the hand-written file"

# Where there is no file, the one zomka1 makes reads as none does, with zomka1 at the end: the settings
# app, saving it, writes what it writes from nothing with zomka1 added.
rm "$file"
edit_list add-to-xscreensaver
settings_save
diff <(sed 2d "$file") <(sed 2d "$WORK/added") > "$WORK/made.diff" \
  || fail "the settings app reads zomka1's new file otherwise than no file: $(cat "$WORK/made.diff")"

as_user xscreensaver-command -exit > /dev/null 2>&1 || true
wait_app_exit 5 || true
echo "PASS: xscreensaver_list $1"
