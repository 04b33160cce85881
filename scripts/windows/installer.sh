# shellcheck shell=bash disable=SC2034,SC2154 # the run's variables, shared by the stages
# The installer and the zip: the PATH choices in the installer's script,
# long PATHs kept whole through install and uninstall, the silent install
# and its entry in Apps & Features, torvactl.exe on PATH, the installed
# utility started from its Start-menu entry for another user, the launcher's
# fallback folder and message box, and an uninstall that leaves nothing
# behind. Runs in a prefix of its own. Sets install_seconds.

# Points the user's (Local) AppData of the prefix at a Windows path.
point_app_data() {
  run_wine 120 reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
    /v AppData /t REG_EXPAND_SZ /d "$1" /f >>"$work/app-data.log" 2>&1 || fail "could not point AppData at $1" "$work/app-data.log"
}
point_local_app_data() {
  run_wine 120 reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
    /v 'Local AppData' /t REG_EXPAND_SZ /d "$1" /f >>"$work/app-data.log" 2>&1 || fail "could not point Local AppData at $1" "$work/app-data.log"
}

# A value of the uninstall entry, as reg export wrote it.
uninstall_value() { sed -n "s/^\"$1\"=//p" "$work/uninstall-entry.txt"; }

check_installer() {
  local install_started=$SECONDS
  mkdir -p "$work/package"
  step package cpack --config build/windows/CPackConfig.cmake -B "$work/package"
  local installer
  installer=$(find "$work/package" -maxdepth 1 -name 'torva-utility-*-win64.exe' | sort | head -n1)
  [ -n "$installer" ] || fail "cpack made no installer" "$work/package.log"
  ls "$work"/package/torva-utility-*-win64.zip >/dev/null 2>&1 || fail "cpack made no zip" "$work/package.log"
  # The PATH choice counts even where the Start-menu page says "no shortcuts".
  step nsis-path-choices tests/package/nsis_path_choices_test.sh "$work/package/_CPack_Packages/win64/NSIS/project.nsi"

  prefix=$work/install-prefix
  step install-prefix run_wine 300 wineboot --init
  # Long PATHs through install and uninstall, in every scope, each entry kept.
  step installer-path env WINEPREFIX="$prefix" tests/package/windows_path_test.sh "$wine" "$wineserver" "$installer" \
    build/windows/packaging/windows/torva-path-entry.exe
  # As an administrator would, with torvactl.exe on every user's PATH.
  step install run_wine 300 "$installer" /S /PATH=all
  local installed="$prefix/drive_c/Program Files/torva-utility" program
  for program in torva-utility.exe torva-utility-launcher.exe torvactl.exe torva-path-entry.exe; do
    [ -f "$installed/bin/$program" ] || fail "the installer put no $program under Program Files" "$work/install.log"
    unzip -l "$work"/package/torva-utility-*-win64.zip "*/bin/$program" >/dev/null ||
      fail "the zip holds no $program" "$work/package.log"
  done
  local shortcut
  shortcut=$(find "$prefix/drive_c" -name 'ＴＯＲＶＡ設定ユーティリティ.lnk' | head -n1)
  [ -n "$shortcut" ] || fail "the installer made no Start-menu entry" "$work/install.log"
  # The installer runs as an administrator for every user: no user's folder
  # is its business.
  [ -z "$(find "$prefix/drive_c/users" -path '*/AppData/Roaming/torva-utility')" ] ||
    fail "the installer made a torva-utility folder of the user who installed" "$work/install.log"

  # torvactl.exe from a command prompt, by the PATH that a new session of
  # wine reads from the registry.
  stop_wine
  step torvactl-on-path run_wine 120 cmd /c 'torvactl --help'

  # The entry in Apps & Features: name, version, publisher, icon, and a size
  # that is the installed one in KiB.
  step uninstall-entry run_wine 120 reg export 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\torva-utility' \
    "Z:$work/uninstall-entry.reg"
  iconv -f UTF-16 -t UTF-8 "$work/uninstall-entry.reg" | tr -d '\r' >"$work/uninstall-entry.txt"
  local expected
  for expected in 'DisplayName="ＴＯＲＶＡ設定ユーティリティ"' "DisplayVersion=\"$project_version\"" \
    'Publisher="TORVA settings utility developers"' \
    'DisplayIcon="C:\\Program Files\\torva-utility\\bin\\torva-utility.exe"'; do
    [ "$(uninstall_value "${expected%%=*}")" = "${expected#*=}" ] ||
      fail "Apps & Features shows no $expected" "$work/uninstall-entry.txt"
  done
  local estimated_kib installed_kib
  estimated_kib=$(uninstall_value EstimatedSize | sed -n 's/^dword://p')
  [ -n "$estimated_kib" ] || fail "Apps & Features shows no size" "$work/uninstall-entry.txt"
  estimated_kib=$((16#$estimated_kib))
  installed_kib=$(du -sk --apparent-size "$installed" | cut -f1)
  if [ $((estimated_kib * 20)) -lt $((installed_kib * 19)) ] || [ $((estimated_kib * 20)) -gt $((installed_kib * 21)) ]; then
    fail "Apps & Features shows $estimated_kib KiB, the install takes $installed_kib KiB" "$work/uninstall-entry.txt"
  fi

  # The entry starts the installed utility in the application-data folder of
  # whoever opens it, made then: here a user other than the one who installed
  # (the prefix's one user, with its AppData pointed elsewhere). wine's
  # start.exe opens the entry as the Start menu would, but does not wait for
  # the program: the wine server does.
  local other_roaming="$prefix/drive_c/users/other-user/AppData/Roaming"
  mkdir -p "$other_roaming"
  point_app_data 'C:\users\other-user\AppData\Roaming'
  local user_folder="$other_roaming/torva-utility"
  start_emulator installed
  map_com_port 1 "$emulator_tty"
  stop_wine
  # By its C: path: start.exe finds no entry by a path on wine's Z: drive.
  local entry=${shortcut#"$prefix/drive_c/"}
  entry="C:\\${entry//\//\\}"
  TORVA_SCREENSHOT=main-window.png run_wine 300 start /wait "$entry" >"$work/installed-start-up.log" 2>&1 </dev/null ||
    fail "the Start-menu entry could not be opened (status $?)" "$work/installed-start-up.log"
  WINEPREFIX="$prefix" timeout 300 "$wineserver" -w ||
    fail "the utility started from the Start-menu entry did not end" "$work/installed-start-up.log"
  [ -s "$user_folder/main-window.png" ] ||
    fail "the Start-menu entry started no utility in the other user's %APPDATA%\\torva-utility" "$work/installed-start-up.log"
  [ -s "$user_folder/COMPORT.DAT" ] ||
    fail "the installed utility kept no COMPORT.DAT in the other user's %APPDATA%\\torva-utility" "$work/installed-start-up.log"

  # Where a file stands in the way of that folder, the launcher falls back on
  # one the user can write, in the local application data, and the utility
  # keeps COMPORT.DAT there.
  local blocked_roaming="$prefix/drive_c/users/blocked-user/AppData/Roaming"
  local local_folder="$prefix/drive_c/users/blocked-user/AppData/Local/torva-utility"
  mkdir -p "$blocked_roaming"
  touch "$blocked_roaming/torva-utility"
  point_app_data 'C:\users\blocked-user\AppData\Roaming'
  point_local_app_data 'C:\users\blocked-user\AppData\Local'
  start_emulator launched-local
  map_com_port 1 "$emulator_tty"
  stop_wine
  TORVA_SCREENSHOT=main-window.png run_wine 300 "$installed/bin/torva-utility-launcher.exe" \
    >"$work/launched-local.log" 2>&1 </dev/null || fail "the launcher ended with status $?" "$work/launched-local.log"
  WINEPREFIX="$prefix" timeout 300 "$wineserver" -w || fail "the utility started by the launcher did not end" "$work/launched-local.log"
  [ -s "$local_folder/COMPORT.DAT" ] ||
    fail "with a file in the way of the roaming folder, the utility kept no COMPORT.DAT in the local one" "$work/launched-local.log"

  # Without the utility the launcher says so, in a message box of its own,
  # rather than end unseen.
  mv "$installed/bin/torva-utility.exe" "$installed/bin/torva-utility.exe.away"
  run_wine 150 "$installed/bin/torva-utility-launcher.exe" >"$work/launcher-alone.log" 2>&1 </dev/null &
  local launcher_pid=$! box_shown=false
  for _ in $(seq 240); do
    # grep reads the whole tree: with -q it would stop at the match, and
    # under pipefail xwininfo's next write, cut off, would fail the pipe.
    if xwininfo -root -tree 2>/dev/null | grep -F '"ＴＯＲＶＡ設定ユーティリティ": ("torva-utility-launcher.exe"' >/dev/null; then
      box_shown=true
      break
    fi
    kill -0 "$launcher_pid" 2>/dev/null || break
    sleep 0.5
  done
  stop_wine
  wait "$launcher_pid" 2>/dev/null || true
  mv "$installed/bin/torva-utility.exe.away" "$installed/bin/torva-utility.exe"
  $box_shown || fail "the launcher without the utility showed no message" "$work/launcher-alone.log"
  rm -rf "$prefix/drive_c/users/blocked-user"
  point_app_data 'C:\users\other-user\AppData\Roaming'
  point_local_app_data '%USERPROFILE%\AppData\Local'

  # The silent uninstall takes away every file, entry and registry key of
  # the install and leaves the users' folders. The uninstaller goes on from a
  # copy of itself, which the wine server waits for; stopping wine writes the
  # registry out.
  step uninstall run_wine 300 "$installed/Uninstall.exe" /S
  WINEPREFIX="$prefix" timeout 300 "$wineserver" -w || fail "the uninstaller did not end" "$work/uninstall.log"
  stop_wine
  (cd "$prefix/drive_c" && find . \( -iname '*torva*' -o -name 'ＴＯＲＶＡ*' \) -print) |
    grep -v '^\./users/[^/]*/AppData/Roaming/torva-utility\(/.*\)\?$' >"$work/left-files" || true
  [ ! -s "$work/left-files" ] || fail "the uninstaller left files behind" "$work/left-files"
  # (This run's own folder, whose name holds ours, may be named in wine's keys.)
  grep -h -i 'torva' "$prefix/system.reg" "$prefix/user.reg" | grep -v -F "$(basename "$work")" >"$work/left-keys" || true
  [ ! -s "$work/left-keys" ] || fail "the uninstaller left registry keys or values behind" "$work/left-keys"
  [ -s "$user_folder/COMPORT.DAT" ] || fail "the uninstaller removed the user's COMPORT.DAT" "$work/uninstall.log"
  install_seconds=$((SECONDS - install_started))
  summary+=", installer checked, the installed utility started from its Start-menu entry for another user, uninstall left nothing"
}
