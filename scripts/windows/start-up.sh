# shellcheck shell=bash disable=SC2034,SC2154 # the run's variables, shared by the stages
# torva-utility.exe's whole start-up against the emulator, three times in
# turn with the Linux utility's: the same commands on the wire, COMPORT.DAT
# written, and the figures of both. Sets start_up_figures, the summary's
# second line.

# What the utility sent, from an emulator's wire log: the bytes of every
# line marked '>', joined (the log splits them into chunks as they come).
sent_bytes() {
  awk '$2 == ">" { sub(/^[^ ]+ > /, ""); printf "%s", $0 }' "$1"
}

# Runs a utility in folder NAME against a fresh emulator there, with the
# given command; the emulator logs the wire, /usr/bin/time the figures
# (wall seconds, CPU seconds, peak memory in KiB). The time to the main
# window runs from the start to the moment its screenshot is written; it is
# added to the folder's figures.
run_start_up() {
  local name=$1
  shift
  start_emulator "$name" --log "$work/$name/wire.log"
  "$@" "$work/$name" || fail "the utility's start-up in $name failed (status $?)" "$work/$name/utility.log"
  [ -s "$work/$name/main-window.png" ] || fail "the utility in $name saved no main window" "$work/$name/utility.log"
  local shown
  shown=$(awk -v start="$(cat "$work/$name/started")" -v shown="$(stat -c %.9Y "$work/$name/main-window.png")" \
    'BEGIN { printf "%.2f", shown - start }')
  echo "$(cat "$work/$name/figures") $shown" >"$work/$name/figures"
}

linux_start_up() {
  local folder=$1
  date +%s.%N >"$folder/started"
  (cd "$folder" && TORVA_SCREENSHOT=main-window.png QT_QPA_PLATFORM=xcb \
    /usr/bin/time -f '%e %U %S %M' -o figures timeout 120 "$OLDPWD/build/default/src/torva-utility" \
    >utility.log 2>&1 </dev/null)
}

# wine's own start (its server, services and desktop process) is timed
# apart, before the utility: on Windows the system is up before a program
# starts. The server is kept until stop_wine.
windows_start_up() {
  local folder=$1
  map_com_port 1 "$emulator_tty"
  stop_wine
  local wine_started
  wine_started=$(date +%s.%N)
  WINEPREFIX="$prefix" "$wineserver" -p
  run_wine 120 cmd /c exit >"$folder/wine-start.log" 2>&1 </dev/null ||
    fail "wine did not start in its prefix" "$folder/wine-start.log"
  awk -v a="$wine_started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f\n", b - a }' >"$folder/wine-start"
  date +%s.%N >"$folder/started"
  (cd "$folder" && TORVA_SCREENSHOT=main-window.png \
    /usr/bin/time -f '%e %U %S %M' -o figures \
    env WINEPREFIX="$prefix" timeout --kill-after=10 300 "$wine" "$OLDPWD/build/windows/src/torva-utility.exe" \
    >utility.log 2>&1 </dev/null)
}

# The median of one column of the figures of the given rounds' folders
# (1 wall, 2 user CPU, 3 system CPU, 4 peak KiB, 5 start to the main
# window); with 0, the median of the files' first numbers.
median_of() {
  local column=$1
  shift
  local folder
  for folder in "$@"; do
    if [ "$column" -eq 0 ]; then cat "$folder"; else awk -v c="$column" '{ print $c }' "$folder/figures"; fi
  done | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# User and system CPU seconds of the given rounds' folders, each a median.
cpu() { awk -v u="$(median_of 2 "$@")" -v s="$(median_of 3 "$@")" 'BEGIN { print u + s }'; }

compare_start_up() {
  # Both utilities start on the same display with a window manager, as on a
  # desktop. Without one, wine's X11 driver waits for a window manager's
  # answer each time a window is shown or hidden and gives up only after a
  # time-out, seconds that belong to neither program and that no Windows has.
  openbox --startup "touch $work/window-manager-ready" >"$work/openbox.log" 2>&1 &
  window_manager_pid=$!
  for _ in $(seq 100); do [ -e "$work/window-manager-ready" ] && break; sleep 0.1; done
  [ -e "$work/window-manager-ready" ] || fail "the window manager did not start" "$work/openbox.log"

  # Three rounds, taken in turn, so a busy moment of the machine falls on
  # both; each round's wire must hold the same bytes.
  local rounds=(1 2 3) round name
  for round in "${rounds[@]}"; do
    run_start_up "linux-$round" linux_start_up
    run_start_up "windows-$round" windows_start_up
  done
  [ "$(od -An -c "$work/windows-1/COMPORT.DAT" 2>/dev/null | tr -d ' ')" = '1\r\n' ] ||
    fail "torva-utility.exe did not write COMPORT.DAT as 1 CR LF" "$work/windows-1/utility.log"
  sent_bytes "$work/linux-1/wire.log" >"$work/linux-sent"
  for name in "${rounds[@]/#/linux-}" "${rounds[@]/#/windows-}"; do
    sent_bytes "$work/$name/wire.log" >"$work/$name/sent"
    cmp -s "$work/linux-sent" "$work/$name/sent" || {
      diff <(sed 's/\\r/&\n/g' "$work/linux-sent") <(sed 's/\\r/&\n/g' "$work/$name/sent") >"$work/sent.diff" || true
      fail "the utility in $name sent other commands than the Linux utility in linux-1" "$work/sent.diff"
    }
  done
  local commands
  commands=$(grep -o '\\r' "$work/linux-sent" | wc -l)
  [ "$commands" -gt 80 ] || fail "the start-up sent only $commands command lines" "$work/linux-1/wire.log"
  mkdir -p build/windows/screenshots
  cp "$work/windows-1/main-window.png" build/windows/screenshots/main-window.png
  summary+=", torva-utility.exe start-up: the same $commands command lines as on Linux"

  local linux_rounds=("${rounds[@]/#/$work/linux-}")
  local windows_rounds=("${rounds[@]/#/$work/windows-}")
  local windows_shown linux_shown
  windows_shown=$(median_of 5 "${windows_rounds[@]}")
  linux_shown=$(median_of 5 "${linux_rounds[@]}")
  start_up_figures="test-windows: start to the main window (median of ${#rounds[@]}): ${windows_shown} s under wine,"
  start_up_figures+=" ${linux_shown} s on Linux (ratio $(awk -v w="$windows_shown" -v l="$linux_shown" 'BEGIN { printf "%.2f", w / l }'));"
  start_up_figures+=" wine's own start before it $(median_of 0 "${windows_rounds[@]/%//wine-start}") s;"
  start_up_figures+=" start to exit $(median_of 1 "${windows_rounds[@]}") s and $(median_of 1 "${linux_rounds[@]}") s;"
  start_up_figures+=" CPU $(cpu "${windows_rounds[@]}") s under wine, $(cpu "${linux_rounds[@]}") s on Linux;"
  start_up_figures+=" peak memory $(median_of 4 "${windows_rounds[@]}") KiB under wine, $(median_of 4 "${linux_rounds[@]}") KiB on Linux;"
  start_up_figures+=" torva-utility.exe $(stat -c %s build/windows/src/torva-utility.exe) bytes"
}
