# shellcheck shell=bash disable=SC2034,SC2154 # the run's variables, shared by the stages
# What the stages of scripts/test-windows share: the work folder's cleanup,
# the steps and their failures, wine, the emulator and the COM ports of a
# prefix. Sourced by scripts/test-windows, which sets $work and the cleanup
# trap; sourcing it starts nothing.

emulator_pids=()
emulator_tty=
display_pid=
window_manager_pid=
wine=
wineserver=
# The wine prefix the next wine call uses ($work/prefix, set when it is
# made); the installer gets one of its own.
prefix=

stop_wine() {
  local each
  for each in "$work/prefix" "$work/install-prefix"; do
    if [ -n "$wineserver" ] && [ -d "$each" ]; then
      WINEPREFIX="$each" timeout 30 "$wineserver" -k >/dev/null 2>&1 || true
    fi
  done
}

cleanup() {
  stop_wine
  local pid
  for pid in "${emulator_pids[@]}" $window_manager_pid $display_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}

# Shows what a failed step wrote, then ends the run.
fail() {
  local message=$1 log=${2:-}
  echo "test-windows: $message" >&2
  if [ -n "$log" ] && [ -s "$log" ]; then
    echo "--- last lines of $(basename "$log"):" >&2
    tail -n 40 "$log" >&2
  fi
  exit 1
}

# Runs a step with its output in a log; the step's name is the log's name.
step() {
  local name=$1
  shift
  "$@" >"$work/$name.log" 2>&1 || fail "$name failed (status $?)" "$work/$name.log"
}

# The number of passed tests GoogleTest reports in a log; empty if none.
passed_tests() {
  sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$1"
}

find_wine() {
  local candidate
  for candidate in wine64 /usr/lib/wine/wine64 wine; do
    if command -v "$candidate" >/dev/null 2>&1; then
      wine=$(command -v "$candidate")
      break
    fi
  done
  for candidate in wineserver /usr/lib/wine/wineserver; do
    if command -v "$candidate" >/dev/null 2>&1; then
      wineserver=$(command -v "$candidate")
      break
    fi
  done
  { [ -n "$wine" ] && [ -n "$wineserver" ]; } || fail "wine is not installed"
}

# wine with this run's prefix, bounded in time: a program that hangs under
# wine ends the run with a failure, never stalls it.
run_wine() {
  local limit=$1
  shift
  WINEPREFIX="$prefix" timeout --kill-after=10 "$limit" "$wine" "$@"
}

# Starts torva-emulator with COM1 in the work folder NAME, with the further
# flags given; sets emulator_tty, the pseudo-terminal's path.
start_emulator() {
  local folder="$work/$1"
  shift
  mkdir -p "$folder"
  build/default/emulator/torva-emulator --dir "$folder" --com 1 "$@" >"$folder/out" 2>"$folder/err" </dev/null &
  local emulator_pid=$!
  emulator_pids+=("$emulator_pid")
  local waited=0
  until [ -s "$folder/out" ]; do
    kill -0 "$emulator_pid" 2>/dev/null || fail "torva-emulator ended at once" "$folder/err"
    [ "$waited" -lt 100 ] || fail "torva-emulator printed no link in 10 s" "$folder/err"
    sleep 0.1
    waited=$((waited + 1))
  done
  emulator_tty=$(readlink -f "$folder/COM1")
}

# Maps COMn of the prefix to a Unix path. wine's mount manager rebuilds
# dosdevices/com* from this registry key whenever the wine server starts, so
# the key is what makes the link stay; the link is made as well, at once.
map_com_port() {
  local number=$1 target=$2
  run_wine 120 reg add 'HKLM\Software\Wine\Ports' /v "COM$number" /t REG_SZ /d "$target" /f \
    >>"$work/ports.log" 2>&1 || fail "could not map COM$number" "$work/ports.log"
  ln -sfn "$target" "$prefix/dosdevices/com$number"
}
