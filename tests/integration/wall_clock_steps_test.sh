#!/usr/bin/env bash
# torvactl show and the utility's start-up against a slow adapter while the
# wall clock is stepped back and forward, as a time service, a user or a
# wake-up from sleep would step it. libfaketime moves only the wall clock
# (FAKETIME_DONT_FAKE_MONOTONIC=1), its offset reread from a file at every
# reading, so a wait measured on the wall clock would end early or late and
# the run would fail; measured on the monotonic clock, nothing changes.
# Usage: wall_clock_steps_test.sh TORVACTL UTILITY EMULATOR LIBFAKETIME
set -euo pipefail
torvactl="$1"
utility="$2"
emulator="$3"
libfaketime="$4"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -r "$libfaketime" ] || fail "no $libfaketime: scripts/setup installs faketime"

scratch="$(mktemp -d)"
emulator_pid=""
stepper_pid=""
cleanup() {
  [ -z "$stepper_pid" ] || kill "$stepper_pid" 2>/dev/null || true
  [ -z "$emulator_pid" ] || kill "$emulator_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

offset="$scratch/wall-clock-offset"
set_offset() {
  echo "$1" >"$offset.new"
  mv "$offset.new" "$offset"
}
# Only the program runs with the faked clock; timeout and this script keep the real one.
faked=(env LD_PRELOAD="$libfaketime" FAKETIME_TIMESTAMP_FILE="$offset" FAKETIME_NO_CACHE=1
  FAKETIME_DONT_FAKE_MONOTONIC=1)

# The offset must reach the program, or the steps below would prove nothing.
set_offset "-86400"
real_now="$(date +%s)"
faked_now="$("${faked[@]}" date +%s)"
[ $((real_now - faked_now)) -ge 86000 ] || fail "libfaketime did not move the wall clock ($real_now, $faked_now)"
set_offset "+0"

# Every answer 50 ms late: the program spends much of its time waiting.
"$emulator" --dir "$scratch" --com 1 --answer-delay 50 --version "ROM Version V1.10" \
  >"$scratch/emulator.out" 2>"$scratch/emulator.err" &
emulator_pid=$!
for _ in $(seq 100); do
  [ -s "$scratch/emulator.out" ] && break
  kill -0 "$emulator_pid" 2>/dev/null || fail "the emulator did not start: $(cat "$scratch/emulator.err")"
  sleep 0.05
done
[ -s "$scratch/emulator.out" ] || fail "the emulator printed no link"

# Back 5 s, forward 10 s, back a day, forward a day again, and so on,
# every 0.3 s, for as long as the programs run.
step_the_wall_clock() {
  while :; do
    for step in "-5" "+5" "-86400" "+0"; do
      set_offset "$step"
      sleep 0.3
    done
  done
}
step_the_wall_clock &
stepper_pid=$!

cd "$scratch"
status=0
timeout 60 "${faked[@]}" "$torvactl" show >"$scratch/show.out" 2>"$scratch/show.err" || status=$?
[ "$status" -eq 0 ] || fail "torvactl show ended with status $status: $(cat "$scratch/show.err")"
grep -q . "$scratch/show.out" || fail "torvactl show printed nothing"

status=0
QT_QPA_PLATFORM=offscreen TORVA_SCREENSHOT="$scratch/main.png" timeout 60 "${faked[@]}" "$utility" \
  >"$scratch/utility.out" 2>"$scratch/utility.err" || status=$?
[ "$status" -eq 0 ] || fail "the utility's start-up ended with status $status (124: it never reached its main window)"
[ -s "$scratch/main.png" ] || fail "the utility showed no main window"
echo "wall clock steps: torvactl show and the utility's start-up ran through them"
