#!/usr/bin/env bash
# swayidle starts the saver after a short idle time, and input ends it; swayidle never kills
# its command, so the saver has to end itself.
source "$(dirname "$0")/lib.sh"
command -v swayidle > /dev/null || skip "swayidle is not installed"

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230

start_sway
write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
start_in_session "$WORK/swayidle.log" swayidle -w timeout 1 "$SESSION_ZOMKA1"
SHOT_OUTPUT=HEADLESS-2 wait_covered "$BACKDROP" 20 || fail "swayidle did not start the saver: $(cat "$WORK/swayidle.log")"
saver=$(pgrep -u "$SESSION_USER" -f "^$SESSION_ZOMKA1") || fail "the parade shows, but no saver runs"
key a
# a second of idle after the key, swayidle starts a new one: watch this one
deadline=$((SECONDS + 3))
while kill -0 "$saver" 2> /dev/null; do
  ((SECONDS < deadline)) || fail "a key did not end the saver swayidle started"
  sleep 0.1
done
echo "PASS: wayland swayidle"
