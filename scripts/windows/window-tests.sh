# shellcheck shell=bash disable=SC2034,SC2154 # the run's variables, shared by the stages
# The window tests under wine, on the Windows platform plugin. Sets
# gui_seconds.

run_window_tests() {
  local gui_started=$SECONDS
  stop_wine
  # In a virtual desktop of wine's own: without a window manager a window
  # that asks to become active waits in vain, test after test. wine's
  # explorer keeps the program's exit status to itself, so the log decides.
  step gui-tests run_wine 1200 explorer /desktop=torva-tests,1280x1024 build/windows/tests/torva_gui_tests.exe \
    --gtest_brief=1
  local gui_count
  gui_count=$(passed_tests "$work/gui-tests.log")
  [ -n "$gui_count" ] || fail "the window tests under wine reported no passed tests" "$work/gui-tests.log"
  ! grep -a -q '^\[  FAILED  \]' "$work/gui-tests.log" || fail "window tests failed under wine" "$work/gui-tests.log"
  gui_seconds=$((SECONDS - gui_started))
  summary+=", window tests under wine: $gui_count passed"
}
