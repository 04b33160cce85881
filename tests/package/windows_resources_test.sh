#!/usr/bin/env bash
# The resources of the Windows programs, read back from the files as Explorer
# reads them: the icon in every size Windows asks for, the version details in
# Japanese and English, and a manifest that asks for the invoker's rights and
# names Windows 10 and 11 while leaving DPI awareness and the code page to the
# program.
# Usage: windows_resources_test.sh VERSION PROGRAM.exe...
set -euo pipefail
version="$1"
shift
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The version details as "block key=value" lines. The resource is UTF-16:
# every key is preceded by its type word 1 and followed, after padding, by
# its value, so cutting at NUL and at that word leaves key and value on
# lines of their own (the length words fall on lines between them).
version_details() {
  wrestool -x --raw --type=16 "$1" | iconv -f UTF-16LE -t UTF-8 -c | tr '\000\001' '\n\n' | awk '
    NF == 0 { next }
    /^0[0-9A-F][0-9A-F][0-9A-F]04B0$/ { block = $0; next }
    key != "" { print block " " key "=" $0; key = ""; next }
    /^(CompanyName|FileDescription|FileVersion|InternalName|LegalCopyright|OriginalFilename|ProductName|ProductVersion)$/ {
      key = $0
    }'
}

for program in "$@"; do
  name="$(basename "$program")"
  [ -f "$program" ] || fail "$name is missing"

  wrestool -x --type=14 "$program" >"$scratch/icon.ico" 2>/dev/null || true
  [ -s "$scratch/icon.ico" ] || fail "$name carries no icon"
  sizes="$(icotool -l "$scratch/icon.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\1 .*/\1/p' | sort -n | tr '\n' ' ')"
  [ "$sizes" = "16 24 32 48 256 " ] || fail "$name's icon has the sizes '$sizes', not 16 24 32 48 256"

  version_details "$program" >"$scratch/details" || true
  [ -s "$scratch/details" ] || fail "$name carries no version details"
  for expected in \
    "041104B0 ProductName=ＴＯＲＶＡ設定ユーティリティ" \
    "040904B0 ProductName=TORVA settings utility" \
    "041104B0 CompanyName=ＴＯＲＶＡ設定ユーティリティ開発者" \
    "040904B0 CompanyName=TORVA settings utility developers" \
    "041104B0 FileVersion=$version" "040904B0 FileVersion=$version" \
    "041104B0 ProductVersion=$version" "040904B0 ProductVersion=$version" \
    "041104B0 OriginalFilename=$name" "040904B0 OriginalFilename=$name"; do
    grep -Fxq "$expected" "$scratch/details" || {
      cat "$scratch/details" >&2
      fail "$name's version details lack '$expected'"
    }
  done
  for block in 041104B0 040904B0; do
    grep -q "^$block FileDescription=..." "$scratch/details" || fail "$name has no file description in $block"
    grep -q "^$block LegalCopyright=© [0-9]\{4\} ..." "$scratch/details" || fail "$name has no copyright in $block"
  done

  wrestool -x --raw --type=24 "$program" >"$scratch/manifest" 2>/dev/null || true
  [ -s "$scratch/manifest" ] || fail "$name carries no manifest"
  grep -q 'requestedExecutionLevel level="asInvoker"' "$scratch/manifest" || fail "$name's manifest does not ask for asInvoker"
  grep -qi 'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' "$scratch/manifest" ||
    fail "$name's manifest does not name Windows 10 and 11"
  ! grep -qi 'dpiAware\|activeCodePage' "$scratch/manifest" ||
    fail "$name's manifest declares DPI awareness or a code page, which the program sets itself"
done
