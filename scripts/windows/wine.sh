# shellcheck shell=bash disable=SC2034,SC2154 # the run's variables, shared by the stages
# The virtual X display and the wine prefix the checks under wine run in.
# Sets prefix, DISPLAY, wine's environment and prefix_seconds.

start_wine() {
  # The windows draw on a virtual X display of their own (no window manager);
  # the .NET and HTML engines wine would offer to install are not wanted.
  unset WAYLAND_DISPLAY
  local display_fd
  exec {display_fd}>"$work/display"
  Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  display_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start" "$work/xvfb.log"
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64

  local prefix_started=$SECONDS
  prefix=$work/prefix
  step wine-prefix run_wine 300 wineboot --init
  prefix_seconds=$((SECONDS - prefix_started))
}
