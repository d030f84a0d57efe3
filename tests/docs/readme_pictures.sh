#!/usr/bin/env bash
# The README's pictures that a command makes are what that command makes now. The commands are
# read from the README itself: its shell blocks that write into docs/, and its inline
# `zomka-render ... --out docs/...`. They run in a folder of their own, and each picture they make
# is compared with the one in docs/, pixel for pixel; a GIF frame by frame with its delays, as
# another encoder may write the same frames in other bytes. The contact sheet comes from the
# program behind its build target. Screenshots have no command and are left alone.
#   SOURCE=tree ZOMKA_RENDER=zomka-render DRAW_CONTACT_SHEET=draw-contact-sheet readme_pictures.sh
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in convert compare identify; do
  command -v "$tool" > /dev/null || { echo "SKIP: ImageMagick's $tool is not installed"; exit 77; }
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/build" "$WORK/bin" "$WORK/docs"
# the README names the renderer as built (build/zomka-render) and as installed (zomka-render)
ln -s "$ZOMKA_RENDER" "$WORK/build/zomka-render"
ln -s "$ZOMKA_RENDER" "$WORK/bin/zomka-render"

readme=$SOURCE/README.md
# The shell blocks that make a picture in docs/ (a ```text block is no command).
commands=$(awk '/^```/ { if (open && shell && block ~ /docs\//) printf "%s", block
    if (!open) shell = $0 !~ /^```text/
    open = !open; block = ""; next }
  open { block = block $0 "\n" }' "$readme")
# shellcheck disable=SC2016 # the backquotes are the README's
commands+=$'\n'$(grep -o '`zomka-render [^`]*--out docs/[^`]*`' "$readme" | tr -d '`' || true)
(cd "$WORK" && PATH=$WORK/bin:$PATH QT_QPA_PLATFORM=offscreen bash -euo pipefail -c "$commands") \
  || fail "the README's commands failed:"$'\n'"$commands"
QT_QPA_PLATFORM=offscreen "$DRAW_CONTACT_SHEET" "$WORK/docs/contact-sheet.png"

for picture in parade.gif parade-2x.png contact-sheet.png; do
  [[ -e $WORK/docs/$picture ]] || fail "no command in the README makes docs/$picture:"$'\n'"$commands"
done

# same_pixels A B: the two pictures have the same size and every pixel alike.
same_pixels() { [[ $(compare -metric AE "$1" "$2" null: 2>&1) == 0 ]]; }

for made in "$WORK"/docs/*; do
  name=${made##*/}
  kept=$SOURCE/docs/$name
  [[ -e $kept ]] || fail "the README's commands make docs/$name, which is not in docs/"
  case $name in
  *.gif)
    [[ $(identify -format '%T %W %H\n' "$made") == "$(identify -format '%T %W %H\n' "$kept")" ]] \
      || fail "docs/$name has other frames, delays or a size than its command makes"
    mkdir "$WORK/made" "$WORK/kept"
    convert "$made" -coalesce "$WORK/made/%04d.png"
    convert "$kept" -coalesce "$WORK/kept/%04d.png"
    for frame in "$WORK"/made/*.png; do
      same_pixels "$frame" "$WORK/kept/${frame##*/}" || fail "docs/$name's frame ${frame##*/} is not what its command makes"
    done
    rm -r "$WORK/made" "$WORK/kept"
    ;;
  *) same_pixels "$made" "$kept" || fail "docs/$name is not what its command makes" ;;
  esac
done
echo "PASS: the README's pictures are what their commands make: $(cd "$WORK/docs" && echo *)"
