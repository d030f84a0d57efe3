#!/usr/bin/env bash
# Each test program, run by hand where a user's files are, passes, leaves every one of those
# files and folders as it was and takes its scratch folder away.
#   private_folders_test.sh PROGRAM...             with nothing but PATH, a HOME and a TMPDIR that
#                                                  hold a user's files, first with no XDG_ folders
#                                                  set, then with the user's own
#   private_folders_test.sh --wine DIR PROGRAM...  in DIR's Wine prefix (tests/win32/wine_prefix.sh),
#                                                  whose %APPDATA% and temporary folder hold a user's
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# failed PROGRAM HOW: the failure, with the end of what the program printed.
failed() { fail "$(basename "$1") failed $2: $(tail -n 20 "$out")"; }

# Every name with its type, mode, size and time, then every file's bytes.
snapshot() {
  (cd "$user" && find . -printf '%p %y %m %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort)
}

if [[ $1 == --wine ]]; then
  wine_dir=$2
  shift 2
  "$here/../win32/wine_prefix.sh" make "$wine_dir"
  user=$wine_dir/prefix/drive_c/users/$(whoami)
  out=$(mktemp)
  mkdir "$user/AppData/Roaming/zomka1" || exit 1
  trap 'rm -rf "$out" "$user/AppData/Roaming/zomka1" "$user/Temp/notes"' EXIT
  printf '[settings]\r\nHSCROLL=42\r\nuRed=1\r\n' > "$user/AppData/Roaming/zomka1/ZOMKA.INI"
  echo "a user's file" > "$user/Temp/notes"
  before=$(snapshot)
  for program; do
    "$here/../win32/wine_prefix.sh" test "$wine_dir" "$program" > "$out" 2>&1 || failed "$program" "under Wine"
    "$here/../win32/wine_prefix.sh" settle "$wine_dir"
    for left in "${program%.exe}".scratch-*; do # no other program runs beside this test
      [[ ! -e $left ]] || fail "$(basename "$program") left $left"
    done
  done
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  user=$work/user out=$work/out
  mkdir -p "$user/home/.config/autostart" "$user/home/.cache" "$user/tmp" "$user/run" "$user/config"
  chmod 700 "$user/run"
  printf '[settings]\r\nHSCROLL=42\r\nuRed=1\r\n' > "$user/home/.config/ZOMKA.INI"
  printf 'programs:\t\t\t\t\\\n  xmatrix -root\t\t\t\t\\n\\\n' > "$user/home/.xscreensaver"
  printf '[Desktop Entry]\nName=mine\n' > "$user/home/.config/autostart/zomka1-idle.desktop"
  printf 'HSCROLL=7\r\n' > "$user/config/ZOMKA.INI"
  echo "a user's file" > "$user/tmp/notes"
  touch -d '2001-01-01' "$user"/home/.config/* "$user"/tmp/* "$user"/config/*
  before=$(snapshot)
  for variables in "" "XDG_CONFIG_HOME=$user/config XDG_RUNTIME_DIR=$user/run"; do
    for program; do
      # shellcheck disable=SC2086 # the variables split into words on purpose
      env -i PATH="$PATH" HOME="$user/home" TMPDIR="$user/tmp" $variables "$program" > "$out" 2>&1 &
      pid=$! # the program's own: env becomes it
      wait "$pid" || failed "$program" "with ${variables:-no XDG_ folders}"
      scratch="$(dirname "$program")/$(basename "$program").scratch-$pid"
      for left in "$scratch" "$scratch"-*; do
        [[ ! -e $left ]] || fail "$(basename "$program") left $left"
      done
    done
  done
fi

after=$(snapshot)
[[ $after == "$before" ]] || fail "the user's files changed:
$(diff <(echo "$before") <(echo "$after"))"
((failures == 0)) || exit 1
echo "PASS: $# programs; the user's files unchanged"
