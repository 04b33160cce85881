#!/usr/bin/env bash
# Runs a command on the current X display with openbox managing its
# windows, so they get the frame and caption a desktop gives them.
# Usage: run_with_window_manager.sh COMMAND [ARGUMENTS...]
set -euo pipefail

ready=$(mktemp -u "${TMPDIR:-/tmp}/torva-window-manager.XXXXXX")
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
window_manager=$!
trap 'kill "$window_manager" 2>/dev/null || true; wait "$window_manager" 2>/dev/null || true; rm -f "$ready"' EXIT
for _ in $(seq 100); do
  [ -e "$ready" ] && break
  kill -0 "$window_manager" 2>/dev/null || { echo "openbox ended at once" >&2; exit 1; }
  sleep 0.1
done
[ -e "$ready" ] || { echo "openbox did not start in 10 s" >&2; exit 1; }
"$@"
