#!/usr/bin/env bash
# Each test program, run by hand where a user's files are, passes, leaves every one of those
# files and folders as it was and takes its scratch folder away. The programs run side by side.
#   private_folders_test.sh PROGRAM...             with nothing but PATH, a HOME and a TMPDIR that
#                                                  hold a user's files, first with no XDG_ folders
#                                                  set, then with the user's own
#   private_folders_test.sh --wine DIR PROGRAM...  in DIR's Wine prefix (tests/win32/wine_prefix.sh),
#                                                  whose %APPDATA% and temporary folder hold a user's
set -uo pipefail

wine_prefix=$(cd "$(dirname "$0")/../win32" && pwd)/wine_prefix.sh
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Every name with its type, mode, size and time, then every file's bytes.
snapshot() {
  (cd "$user" && find . -printf '%p %y %m %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort)
}

# start I COMMAND...: runs the command for programs[I] in the background, its output in $work/I.out.
start() {
  local i=$1
  shift
  "$@" > "$work/$i.out" 2>&1 &
  pids[i]=$!
}

# check I HOW SCRATCH...: programs[I] passed, and none of the SCRATCH folders stays after it.
check() {
  local i=$1 how=$2 name left
  name=$(basename "${programs[i]}")
  shift 2
  wait "${pids[i]}" || fail "$name failed $how: $(tail -n 20 "$work/$i.out")"
  for left; do
    [[ ! -e $left ]] || fail "$name left $left"
  done
}

work=$(mktemp -d)
pids=()
if [[ $1 == --wine ]]; then
  wine_dir=$2
  shift 2
  programs=("$@")
  "$wine_prefix" make "$wine_dir"
  user=$wine_dir/prefix/drive_c/users/$(whoami)
  mkdir "$user/AppData/Roaming/zomka1" || exit 1
  trap 'rm -rf "$work" "$user/AppData/Roaming/zomka1" "$user/Temp/notes"' EXIT
  printf '[settings]\r\nHSCROLL=42\r\nuRed=1\r\n' > "$user/AppData/Roaming/zomka1/ZOMKA.INI"
  echo "a user's file" > "$user/Temp/notes"
  before=$(snapshot)
  for i in "${!programs[@]}"; do
    start "$i" "$wine_prefix" test "$wine_dir" "${programs[i]}"
  done
  for i in "${!programs[@]}"; do
    # Windows numbers its processes apart from Linux: any folder of the program's (this test runs alone).
    check "$i" "under Wine" "${programs[i]%.exe}".scratch-*
  done
  "$wine_prefix" settle "$wine_dir"
else
  programs=("$@")
  trap 'rm -rf "$work"' EXIT
  user=$work/user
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
    for i in "${!programs[@]}"; do
      # shellcheck disable=SC2086 # the variables split into words on purpose
      start "$i" env -i PATH="$PATH" HOME="$user/home" TMPDIR="$user/tmp" $variables "${programs[i]}"
    done
    for i in "${!programs[@]}"; do
      scratch=${programs[i]}.scratch-${pids[i]} # env becomes the program: its process number
      check "$i" "with ${variables:-no XDG_ folders}" "$scratch" "$scratch"-*
    done
  done
fi

after=$(snapshot)
[[ $after == "$before" ]] || fail "the user's files changed:
$(diff <(echo "$before") <(echo "$after"))"
((failures == 0)) || exit 1
echo "PASS: $# programs; the user's files unchanged"
