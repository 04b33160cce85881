#!/usr/bin/env bash
# PATH through the Windows installer and uninstaller, under wine: no PATH
# loses an entry, whatever its length.
#
# First torva-path-entry.exe alone, on the cases a PATH can hold (the folder
# there already in another spelling, a value that is no text, one too long to
# grow, entries that begin like the folder). Then the installer, silently,
# with a system PATH of more than 2,000 characters (REG_EXPAND_SZ) and a
# user's PATH of more than 1,100 (REG_SZ): with /PATH=all, with /PATH=user
# and without /PATH=, each followed by the uninstaller. After every step
# each PATH is exactly as expected: the folder added in the chosen scope
# only, at its end, everything else as it stood, the type kept.
#
# Usage: windows_path_test.sh WINE WINESERVER INSTALLER torva-path-entry.exe
# with WINEPREFIX set to a prefix with nothing installed. The prefix's own
# PATHs are put back at the end.
set -euo pipefail
wine=$1 wineserver=$2 installer=$3 path_entry=$4
fail() { echo "FAIL: $*" >&2; exit 1; }

system_key='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
user_key='HKCU\Environment'
folder='C:\Program Files\torva-utility\bin'

in_wine() { timeout --kill-after=10 300 "$wine" "$@" </dev/null; }

# reg_run NOT_FOUND ARGUMENTS...: wine's reg with the arguments, printing
# what it said. Returns 0 when it succeeded, 1 when it failed saying
# NOT_FOUND (the value is not there: no fault), 2 when it failed otherwise
# three times in a row. Rarely, a tool under wine ends with a failure and no
# word of why, a crash included (WINEDEBUG=-all); so another failure is
# tried again, and each one is written to standard error for the log.
reg_run() {
  local not_found=$1 said status attempt
  shift
  for attempt in 1 2 3; do
    status=0
    said=$(in_wine reg "$@" 2>&1 | tr -d '\r') || status=$?
    if [ "$status" -eq 0 ]; then
      printf '%s\n' "$said"
      return 0
    fi
    if [ -n "$not_found" ] && [[ "$said" == *"$not_found"* ]]; then return 1; fi
    echo "reg $1 $2 /v $4, attempt $attempt: ended with $status, saying: $said" >&2
  done
  return 2
}
not_found='Unable to find the specified registry value'

# "TYPE DATA" of a key's PATH, or "absent".
path_of() {
  local out status=0
  out=$(reg_run "$not_found" query "$1" /v Path) || status=$?
  case $status in
    0) sed -n 's/^    [Pp][Aa][Tt][Hh]    \(REG_[A-Z_]*\)    \(.*\)$/\1 \2/p' <<<"$out" ;;
    1) echo absent ;;
    *) fail "could not read PATH of $1" ;;
  esac
}

# set_path KEY TYPE DATA (REG_BINARY data in hex), or set_path KEY absent
set_path() {
  local status=0
  if [ "$2" = absent ]; then
    reg_run "$not_found" delete "$1" /v Path /f >/dev/null || status=$?
    [ "$status" -le 1 ] || fail "could not delete PATH of $1"
  else
    reg_run "" add "$1" /v Path /t "$2" /d "$3" /f >/dev/null || fail "could not set PATH of $1 to $2 of ${#3} characters"
  fi
}

expect_path() {
  local key=$1 expected=$2 when=$3 actual
  actual=$(path_of "$key")
  [ "$actual" = "$expected" ] || fail "$when: PATH of $key is
  $actual
not
  $expected"
}

# --- torva-path-entry.exe alone --------------------------------------------

# run_entry EXPECTED_STATUS ARGUMENTS...
run_entry() {
  local expected=$1 status=0
  shift
  in_wine "$path_entry" "$@" >/dev/null 2>&1 || status=$?
  [ "$status" -eq "$expected" ] || fail "torva-path-entry $* ended with $status, not $expected"
}

original_system=$(path_of "$system_key")
original_user=$(path_of "$user_key")

# The table: user PATH before (TYPE DATA | absent), action, exit status,
# PATH after.
while IFS='|' read -r before action status after; do
  if [ "$before" = absent ]; then set_path "$user_key" absent; else set_path "$user_key" "${before%% *}" "${before#* }"; fi
  run_entry "$status" "$action" user "$folder"
  expect_path "$user_key" "$after" "torva-path-entry $action user from '$before'"
done <<EOF
absent|add|0|REG_EXPAND_SZ $folder
REG_EXPAND_SZ $folder|remove|0|absent
REG_SZ C:\\a;c:\\PROGRAM FILES\\torva-utility\\BIN\\;C:\\b|add|1|REG_SZ C:\\a;c:\\PROGRAM FILES\\torva-utility\\BIN\\;C:\\b
REG_SZ C:\\Program Files\\torva-utility;$folder-old;%HOMEPATH%;$folder;;|remove|0|REG_SZ C:\\Program Files\\torva-utility;$folder-old;%HOMEPATH%;;
REG_SZ C:\\Program Files\\torva-utility;$folder-old|remove|1|REG_SZ C:\\Program Files\\torva-utility;$folder-old
REG_EXPAND_SZ C:\\a;|add|0|REG_EXPAND_SZ C:\\a;;$folder
EOF
# A PATH that the folder would make longer than a variable may be stays as
# it is. Too long for a command line, it goes in through a file.
long_text=$(printf 'D:%05d;' $(seq 1 4092))
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Environment]\r\n"Path"="%s"\r\n' "$long_text" >"$scratch/long.reg"
in_wine regedit /s "Z:$scratch/long.reg" >/dev/null 2>&1 || fail "could not set a long PATH"
expect_path "$user_key" "REG_SZ $long_text" "a PATH of ${#long_text} characters set"
run_entry 2 add user "$folder"
expect_path "$user_key" "REG_SZ $long_text" "torva-path-entry add user on a PATH of ${#long_text} characters"
# A PATH that is no text is neither read nor written.
set_path "$user_key" REG_BINARY 0102
run_entry 2 add user "$folder"
expect_path "$user_key" "REG_BINARY 0102" "torva-path-entry add user on a binary PATH"

# --- the installer and the uninstaller --------------------------------------

# Old entries of every kind: plain, with a variable, empty, and some that
# begin like the install folder or lie inside it.
entries() {
  local count=$1 prefix=$2 i
  printf '%s' "C:\\Program Files\\torva-utility;$folder-old;%SystemRoot%\\$prefix;;"
  for i in $(seq 1 "$count"); do printf '%s' "C:\\Tools\\$prefix-$i\\bin;"; done
  printf '%s' "C:\\$prefix-last"
}
system_path="${original_system#* };$(entries 100 system)"
user_path=$(entries 60 user)
[ ${#system_path} -gt 2000 ] && [ ${#user_path} -gt 1100 ] || fail "the PATHs made are too short"
set_path "$system_key" REG_EXPAND_SZ "$system_path"
set_path "$user_key" REG_SZ "$user_path"

uninstall() {
  in_wine "C:\\Program Files\\torva-utility\\Uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller failed"
  # It goes on from a copy of itself.
  WINEPREFIX="$WINEPREFIX" timeout 300 "$wineserver" -w || fail "the uninstaller did not end"
}

for choice in all user none; do
  option=()
  [ "$choice" = none ] || option=("/PATH=$choice")
  in_wine "$installer" /S "${option[@]}" >/dev/null 2>&1 || fail "the installer failed with ${option[*]}"
  expected_system="REG_EXPAND_SZ $system_path"
  expected_user="REG_SZ $user_path"
  [ "$choice" = all ] && expected_system+=";$folder"
  [ "$choice" = user ] && expected_user+=";$folder"
  expect_path "$system_key" "$expected_system" "after installing with ${option[*]:-no /PATH=}"
  expect_path "$user_key" "$expected_user" "after installing with ${option[*]:-no /PATH=}"
  uninstall
  expect_path "$system_key" "REG_EXPAND_SZ $system_path" "after uninstalling what was installed with ${option[*]:-no /PATH=}"
  expect_path "$user_key" "REG_SZ $user_path" "after uninstalling what was installed with ${option[*]:-no /PATH=}"
done

set_path "$system_key" "${original_system%% *}" "${original_system#* }"
if [ "$original_user" = absent ]; then set_path "$user_key" absent; else set_path "$user_key" "${original_user%% *}" "${original_user#* }"; fi
echo "PATH kept whole: torva-path-entry.exe's cases, and a system PATH of ${#system_path} and a user's PATH of ${#user_path} characters through install and uninstall with /PATH=all, /PATH=user and none"
