#!/usr/bin/env bash
# tools/build-deb.sh TREE: builds the Debian package in the build folder TREE
# with Debian's hardening flags and prints the .deb's path. The flags are
# passed on every configure, so an existing TREE gets them too.
set -euo pipefail

tree=$1
source=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$tree"
tree=$(cd "$tree" && pwd)

# dpkg-buildflags maps the folder it runs in to "." in the debug information.
flags() { (cd "$source" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"); }
cmake -S "$source" -B "$tree" -DZOMKA_TESTS=OFF \
  "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" >/dev/null
cmake --build "$tree" -j"$(nproc)" >/dev/null
(cd "$tree" && rm -f ./*.deb && cpack -G DEB >/dev/null)
ls "$tree"/*.deb
