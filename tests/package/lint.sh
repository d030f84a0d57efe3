#!/usr/bin/env bash
# lint.sh TREE: builds the Debian package in TREE as `make package` does and
# checks it with Debian's tools: lintian without errors, warnings or hardening
# tags, a valid desktop entry, manual pages that mandoc finds nothing in, and
# the version of the package wherever the package states one.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
for tool in lintian desktop-file-validate mandoc; do
  command -v "$tool" > /dev/null || { echo "FAIL: no $tool here; tools/install-deps.sh installs it"; exit 1; }
done
deb=$("$here/../../tools/build-deb.sh" "$1")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# --fail-on none: the status then only says whether lintian could run.
report=$(lintian --fail-on none --info --display-info --pedantic "$deb" 2>/dev/null) \
  || { echo "FAIL: lintian could not check $deb"; exit 1; }
echo "lintian on $(basename "$deb"):"
echo "${report:-(nothing)}"
bad=$(grep -E '^[EW]: |^I: [^ ]+ hardening-' <<<"$report" || true)
[[ -z $bad ]] || fail "lintian: $bad"

staged=$(mktemp -d)
trap 'rm -rf "$staged"' EXIT
dpkg-deb -x "$deb" "$staged"
version=$(dpkg-deb -f "$deb" Version)

for entry in "$staged"/usr/share/applications/*.desktop "$staged"/usr/share/zomka1/*.desktop; do
  if ! out=$(desktop-file-validate "$entry" 2>&1) || [[ -n $out ]]; then
    fail "desktop-file-validate: $out"
  fi
done

for page in "$staged"/usr/share/man/man*/*; do
  out=$(mandoc -T lint "$page" 2>&1) || true
  [[ -z $out ]] || fail "mandoc: $out"
  zgrep -q "^\.TH [^ ]* [0-9] [0-9-]* \"zomka1 $version\"" "$page" \
    || fail "${page#$staged} does not name version $version and a date in .TH"
done

changelog=$(zcat "$staged/usr/share/doc/zomka1/changelog.gz" | sed -n 1p)
[[ $changelog == "zomka1 ($version) "* ]] || fail "the changelog's latest entry is not $version: $changelog"

for size in 32 64 128 256; do
  png=$staged/usr/share/icons/hicolor/${size}x${size}/apps/zomka1.png
  [[ -f $png ]] || fail "no ${size}x${size} icon"
done

[[ $failures -eq 0 ]] || { echo "$failures check(s) failed"; exit 1; }
echo "the package passes lintian, desktop-file-validate and mandoc"
