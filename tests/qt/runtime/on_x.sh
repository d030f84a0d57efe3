#!/usr/bin/env bash
# on_x.sh PROGRAM [ARGS...]: runs a test program on a private Xvfb, Qt on xcb.
ZOMKA1=${ZOMKA1:-unused} # lib.sh asks for it; these tests start no saver
source "$(dirname "$0")/../e2e/lib.sh"
start_x 640x480
export QT_QPA_PLATFORM=xcb
"$@"
