#!/usr/bin/env bash
# The menu entry's launcher: which folder it makes and enters before it
# starts the utility beside it. The utility is replaced by a stand-in that
# reports the directory it was started in.
# Usage: launcher_test.sh LAUNCHER
set -euo pipefail
launcher="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$scratch/usr/libexec/torva-utility" "$scratch/usr/bin"
cp "$launcher" "$scratch/usr/libexec/torva-utility/torva-utility-launcher"
printf '#!/bin/sh\npwd\n' >"$scratch/usr/bin/torva-utility"
chmod +x "$scratch/usr/bin/torva-utility"
# Started through a symbolic link elsewhere, it still finds the program.
ln -s "$scratch/usr/libexec/torva-utility/torva-utility-launcher" "$scratch/linked-launcher"

home="$scratch/home"
mkdir -p "$home"
touch "$scratch/a-file"
# what | XDG_CONFIG_HOME ("-" unset) | HOME | expected folder ("" = refused)
cases=(
  "no XDG_CONFIG_HOME|-|$home|$home/.config/torva-utility"
  "absolute XDG_CONFIG_HOME|$scratch/xdg|$home|$scratch/xdg/torva-utility"
  "relative XDG_CONFIG_HOME is ignored|relative/xdg|$home|$home/.config/torva-utility"
  "a folder with a blank|-|$scratch/my home|$scratch/my home/.config/torva-utility"
  "a folder that cannot be made|-|$scratch/a-file|"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r what xdg case_home expected <<<"$entry"
  environment=(PATH=/usr/bin:/bin HOME="$case_home")
  [ "$xdg" = "-" ] || environment+=(XDG_CONFIG_HOME="$xdg")
  status=0
  shown="$(cd / && env -i "${environment[@]}" "$scratch/linked-launcher" 2>"$scratch/err")" || status=$?
  if [ -z "$expected" ]; then
    [ "$status" -ne 0 ] || fail "$what: started anyway in $shown"
    grep -q "torva-utility: cannot use the folder" "$scratch/err" || fail "$what: no clear message: $(cat "$scratch/err")"
  else
    [ "$status" -eq 0 ] || fail "$what: status $status: $(cat "$scratch/err")"
    [ "$shown" = "$expected" ] || fail "$what: started in $shown, expected $expected"
    [ -d "$expected" ] || fail "$what: $expected was not made"
  fi
done
echo "launcher: ${#cases[@]} cases"
