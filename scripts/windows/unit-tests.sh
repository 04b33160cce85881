# shellcheck shell=bash disable=SC2034,SC2154 # the run's variables, shared by the stages
# The core's unit tests under wine, the serial backend's against an emulator
# of their own on COM4. Sets unit_seconds and begins the summary.

run_unit_tests() {
  local unit_started=$SECONDS
  start_emulator unit
  map_com_port 4 "$emulator_tty"
  stop_wine
  export TORVA_EMULATOR_COM=4
  step unit-tests run_wine 600 build/windows/tests/torva_unit_tests.exe --gtest_brief=1
  unset TORVA_EMULATOR_COM
  unit_seconds=$((SECONDS - unit_started))
  local unit_count
  unit_count=$(passed_tests "$work/unit-tests.log")
  [ -n "$unit_count" ] || fail "the unit tests under wine reported no passed tests" "$work/unit-tests.log"
  ! grep -a -q '^\[  SKIPPED \]' "$work/unit-tests.log" || fail "unit tests were skipped under wine" "$work/unit-tests.log"

  summary="unit tests under wine: $unit_count passed"
}
