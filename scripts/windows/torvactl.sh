# shellcheck shell=bash disable=SC2034,SC2154 # the run's variables, shared by the stages
# torvactl.exe under wine against the emulator: probe, --json show the same
# as on Linux, ports that cannot be opened, and the ports wine lists, COM12
# among them. Sets cli_seconds.

# torvactl.exe under wine: stdout and stderr to files named after the check;
# the exit status in $status.
torvactl_exe() {
  local name=$1
  shift
  status=0
  run_wine 180 build/windows/src/torvactl.exe "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null || status=$?
}

check_torvactl() {
  local cli_started=$SECONDS status port
  start_emulator cli
  map_com_port 1 "$emulator_tty"
  # COM2 leads nowhere, COM3 to a device that is no serial port.
  map_com_port 2 "$work/no-such-device"
  map_com_port 3 /dev/null
  # The mount manager reads the key when the wine server starts.
  stop_wine

  torvactl_exe probe --port COM1 probe
  [ "$status" -eq 0 ] || fail "torvactl.exe probe ended with status $status" "$work/probe.err"
  grep -q "COM1" "$work/probe.out" || fail "torvactl.exe probe did not name COM1" "$work/probe.out"

  torvactl_exe show --port COM1 --json show
  [ "$status" -eq 0 ] || fail "torvactl.exe --json show ended with status $status" "$work/show.err"
  # The same adapter, read by the Linux build through the emulator's link.
  build/default/src/torvactl --port "$work/cli/COM1" --json show >"$work/show-linux.out" \
    2>"$work/show-linux.err" </dev/null || fail "torvactl --json show on Linux failed" "$work/show-linux.err"
  # Windows ends its lines with CR LF; the JSON must be the same otherwise.
  tr -d '\r' <"$work/show.out" >"$work/show-windows.out"
  cmp -s "$work/show-windows.out" "$work/show-linux.out" || {
    diff "$work/show-linux.out" "$work/show-windows.out" >"$work/show.diff" || true
    fail "torvactl.exe --json show differs from torvactl on Linux" "$work/show.diff"
  }

  # A port that cannot be opened: status 3 and one line naming the port.
  for port in COM2 COM3; do
    torvactl_exe "bad-$port" --port "$port" probe
    [ "$status" -eq 3 ] || fail "torvactl.exe on $port ended with status $status, not 3" "$work/bad-$port.err"
    [ "$(grep -c "$port" "$work/bad-$port.err")" -eq 1 ] ||
      fail "torvactl.exe on $port did not name the port on one line" "$work/bad-$port.err"
  done

  # The ports wine maps are listed from its registry, COM12 among them; the
  # probe finds the adapter on it, and --port COM12 reaches it.
  start_emulator cli12
  map_com_port 12 "$emulator_tty"
  stop_wine
  torvactl_exe list-ports ports
  [ "$status" -eq 0 ] || fail "torvactl.exe ports ended with status $status" "$work/list-ports.err"
  for port in COM1 COM12; do
    grep -q "^$port " "$work/list-ports.out" || fail "torvactl.exe ports did not list $port" "$work/list-ports.out"
  done
  # One speed: a port wine maps to the host's own serial ports stays silent.
  torvactl_exe probe-ports ports --probe --speed 230400
  [ "$status" -eq 0 ] || fail "torvactl.exe ports --probe ended with status $status" "$work/probe-ports.err"
  for port in COM1 COM12; do
    grep -q "^$port .*\[TORVA at 230400 bit/s\]" "$work/probe-ports.out" ||
      fail "torvactl.exe ports --probe did not find the adapter on $port" "$work/probe-ports.out"
  done
  torvactl_exe probe-com12 --port COM12 probe
  [ "$status" -eq 0 ] || fail "torvactl.exe --port COM12 probe ended with status $status" "$work/probe-com12.err"
  grep -q "^port = COM12" "$work/probe-com12.out" || fail "torvactl.exe probe did not name COM12" "$work/probe-com12.out"

  cli_seconds=$((SECONDS - cli_started))
  summary+=", torvactl.exe probe, --json show (same as Linux), unusable ports, ports and COM12 checked"
}
