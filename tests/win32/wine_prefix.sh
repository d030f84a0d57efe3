#!/usr/bin/env bash
# One Wine prefix per test run, Japanese (code page 932), offline, with no
# menu entries and no Mono or Gecko prompts. DIR holds the prefix and the
# Japanese locale, so neither the system's locales nor ~/.wine are touched.
#
#   wine_prefix.sh make DIR                   make it (once; a second make does nothing)
#   wine_prefix.sh run DIR PROGRAM [ARG...]   run a Windows program in it
#   wine_prefix.sh test DIR PROGRAM [ARG...]  run a test program, which always prints
#   wine_prefix.sh settle DIR                 wait until every program in it has ended
#   wine_prefix.sh remove DIR                 end its wineserver and remove DIR
set -euo pipefail

action=$1 dir=$2
shift 2

in_prefix=(env LOCPATH="$dir/locale" LC_ALL=ja_JP.UTF-8 WINEPREFIX="$dir/prefix" WINEDEBUG=-all
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")

make_prefix()
{
    mkdir -p "$dir"
    (
        flock 9
        [[ -e $dir/ready ]] && exit 0
        rm -rf "$dir/prefix" "$dir/locale"
        mkdir "$dir/locale"
        # No display: the prefix comes out the same with or without a desktop.
        if ! { localedef -i ja_JP -f UTF-8 "$dir/locale/ja_JP.UTF-8" &&
               env -u DISPLAY -u WAYLAND_DISPLAY "${in_prefix[@]}" wineboot -i &&
               "${in_prefix[@]}" wineserver -w; } >"$dir/make.log" 2>&1; then
            cat "$dir/make.log" >&2
            echo "wine_prefix.sh: could not make the Wine prefix in $dir" >&2
            exit 1
        fi
        touch "$dir/ready"
    ) 9>"$dir/lock"
}

case $action in
make)
    make_prefix
    ;;
run)
    # Test discovery runs while ctest reads the test list, before the fixture
    # that makes the prefix: the first program of a run makes it then.
    [[ -e $dir/ready ]] || make_prefix
    exec "${in_prefix[@]}" wine "$@"
    ;;
test)
    # On two loaded cores Wine now and then ends a program before it starts,
    # with a failure and not a word (about 1 run in 70). A test program always
    # prints, so a failed run that printed nothing is tried again, twice at most.
    [[ -e $dir/ready ]] || make_prefix
    out=$(mktemp)
    trap 'rm -f "$out"' EXIT
    for attempt in 1 2 3; do
        set +e
        "${in_prefix[@]}" wine "$@" | tee "$out"
        rc=${PIPESTATUS[0]}
        set -e
        [[ $rc != 0 && ! -s $out ]] || exit "$rc"
        echo "wine_prefix.sh: $1 ended with $rc before it printed anything (run $attempt)" >&2
    done
    exit "$rc"
    ;;
settle)
    # Its wineserver ends with its last program; the next one starts afresh,
    # reading the prefix's settings anew.
    [[ -d $dir/prefix ]] && "${in_prefix[@]}" wineserver -w
    ;;
remove)
    [[ -d $dir/prefix ]] && "${in_prefix[@]}" wineserver -k 2>/dev/null || true
    rm -rf "$dir"
    ;;
*)
    echo "usage: wine_prefix.sh make|run|test|settle|remove DIR [PROGRAM ARG...]" >&2
    exit 2
    ;;
esac
