#!/usr/bin/env bash
# The package as a user gets it: CPack builds the .deb, which is unpacked
# into a scratch root; its menu entry and metainfo must validate, its
# dependencies must resolve, and the installed utility, started through the
# installed launcher from a user's configuration folder, must find the
# installed emulator, come up, and show its help topic and its icon.
# Usage: installed_package_test.sh BUILD_DIR
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
emulator_pid=""
cleanup() {
  if [ -n "$emulator_pid" ]; then kill "$emulator_pid" 2>/dev/null || true; wait "$emulator_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The package and what it declares.
cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack"; }
debs=("$scratch"/package/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, got: ${debs[*]}"
deb="${debs[0]}"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libc6 libqt6widgets6 fonts-ipafont-gothic qt6-translations-l10n qt6-qpa-plugins libqt6svg6; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done
# Every dependency is met on this system, the one the test runs the
# program on (alternatives are not used in the declared list).
IFS=',' read -ra dependencies <<<"$depends"
for dependency in "${dependencies[@]}"; do
  read -r name op version <<<"$(tr -d '()' <<<"$dependency")"
  installed="$(dpkg-query -W -f='${Status} ${Version}' "$name" 2>/dev/null || true)"
  [[ "$installed" == "install ok installed "* ]] || fail "dependency $name is not installed"
  if [ -n "${op:-}" ]; then
    dpkg --compare-versions "${installed##* }" "$op" "$version" || fail "dependency $dependency: $name is ${installed##* }"
  fi
done

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
launcher=usr/libexec/torva-utility/torva-utility-launcher
entry=usr/share/applications/jp.torva.SettingsUtility.desktop
metainfo=usr/share/metainfo/jp.torva.SettingsUtility.metainfo.xml
icon=usr/share/icons/hicolor/scalable/apps/torva-utility.svg
for file in usr/bin/torva-utility usr/bin/torva-emulator "$launcher"; do
  [ -x "$root/$file" ] || fail "$file is missing or not executable"
done
for file in "$entry" "$metainfo" "$icon"; do
  [ -s "$root/$file" ] || fail "$file is missing"
done

# The menu entry and the metainfo validate; the entry starts the launcher
# and names the installed icon.
desktop-file-validate "$root/$entry" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/$metainfo" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log" >&2; fail "appstreamcli validate"; }
grep -qx "Exec=/$launcher" "$root/$entry" || fail "the entry does not start /$launcher"
grep -qx "Icon=torva-utility" "$root/$entry" || fail "the entry does not name the icon"
grep -q "<svg" "$root/$icon" || fail "the icon is not an SVG"
# Task bars find the entry, and so the icon, by the name the program gives
# (a UTF-16 literal in the program). grep reads all that strings writes:
# stopping at the match would cut strings off and, under pipefail, fail.
strings -el "$root/usr/bin/torva-utility" | grep -x "$(basename "$entry" .desktop)" >/dev/null ||
  fail "the program does not name its entry $(basename "$entry")"

# The user's folder, set up as the README says: a COM1 link to the adapter
# (here the installed emulator's pseudo-terminal instead of /dev/ttyUSB0).
home="$scratch/home"
folder="$home/.config/torva-utility"
mkdir -p "$scratch/adapter" "$folder"
"$root/usr/bin/torva-emulator" --dir "$scratch/adapter" --com 1 >"$scratch/emulator.out" 2>"$scratch/emulator.err" &
emulator_pid=$!
for _ in $(seq 100); do
  [ -s "$scratch/emulator.out" ] && break
  kill -0 "$emulator_pid" 2>/dev/null || { cat "$scratch/emulator.err" >&2; fail "the emulator did not start"; }
  sleep 0.05
done
[ -s "$scratch/emulator.out" ] || fail "the emulator printed no link"
ln -s "$(readlink "$(head -n1 "$scratch/emulator.out")")" "$folder/COM1"

# Started from an unrelated directory with the launcher, as the menu does.
cd "$scratch"
status=0
env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen \
  TORVA_SCREENSHOT="$scratch/main.png" TORVA_HELP_SCREENSHOT="$scratch/help.png" \
  timeout 60 "$root/$launcher" >"$scratch/utility.out" 2>"$scratch/utility.err" || status=$?
[ "$status" -eq 0 ] || { cat "$scratch/utility.err" >&2; fail "the installed utility ended with status $status"; }
[ -s "$scratch/main.png" ] || fail "no main window"
[ -s "$scratch/help.png" ] || fail "no help viewer"
[ "$(od -An -c "$folder/COMPORT.DAT" | tr -d ' ')" = '1\r\n' ] ||
  fail "the port file is not in $folder: $(ls -A "$folder")"
[ ! -e "$scratch/COMPORT.DAT" ] || fail "the port file was written in the directory the menu started from"
echo "installed package: $(basename "$deb") validates, installs and runs"
