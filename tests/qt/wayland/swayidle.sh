#!/usr/bin/env bash
# swayidle starts the saver after a short idle time, and input ends it; swayidle never kills
# its command, so the saver has to end itself. A later timeout, the screen lock's, comes on
# time while the saver runs: swayidle must not wait for the saver (its -w would).
source "$(dirname "$0")/lib.sh"
command -v swayidle > /dev/null || skip "swayidle is not installed"

BACKDROP=0A78E6 # uRed=10, uGreen=120, uBlue=230
LOCKED=$SESSION_RUN/locked

start_sway
write_settings HSCROLL=150 uRed=10 uGreen=120 uBlue=230 ObakeFlg=-1
start_in_session "$WORK/swayidle.log" swayidle timeout 1 "$SESSION_ZOMKA1" timeout 3 "touch $LOCKED"
deadline=$((SECONDS + 10))
until saver=$(pgrep -u "$SESSION_USER" -f "^$SESSION_ZOMKA1"); do
  ((SECONDS < deadline)) || fail "swayidle did not start the saver: $(cat "$WORK/swayidle.log")"
  sleep 0.1
done
# the saver's title card lasts 6 s, longer than the lock's 2 s more of idle
deadline=$((SECONDS + 4))
until [[ -e $LOCKED ]]; do
  kill -0 "$saver" 2> /dev/null || fail "the saver ended before the lock came"
  ((SECONDS < deadline)) || fail "the lock did not come on time while the saver ran"
  sleep 0.1
done
SHOT_OUTPUT=HEADLESS-2 wait_covered "$BACKDROP" 20 || fail "swayidle did not start the saver: $(cat "$WORK/swayidle.log")"
kill -0 "$saver" 2> /dev/null || fail "the parade shows, but the saver swayidle started is gone"
key a
# a second of idle after the key, swayidle starts a new one: watch this one
deadline=$((SECONDS + 3))
while kill -0 "$saver" 2> /dev/null; do
  ((SECONDS < deadline)) || fail "a key did not end the saver swayidle started"
  sleep 0.1
done
echo "PASS: wayland swayidle"
