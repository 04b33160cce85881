#!/usr/bin/env bash
# The installer honours the PATH choice whatever the Start-menu page says: in
# the script CPack generated, the choice is read from the options page, and
# recorded for the uninstaller, outside the block that "do not create
# shortcuts" (a folder beginning with ">") skips. A silent install cannot
# make that choice, so the script is read instead.
# Usage: nsis_path_choices_test.sh project.nsi
set -euo pipefail
script=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -s "$script" ] || fail "no installer script at $script"

# The installing section, its lines marked as inside or outside the block.
marked=$(awk '
  /^Section "-Core installation"/ { core = 1 }
  core && /^SectionEnd/ { exit }
  !core { next }
  /MUI_STARTMENU_WRITE_BEGIN/ { inside = 1 }
  { print (inside ? "in " : "out ") $0 }
  /MUI_STARTMENU_WRITE_END/ { inside = 0 }' "$script")
grep -q '^in .*MUI_STARTMENU_WRITE_BEGIN' <<<"$marked" || fail "no Start-menu block in the installing section"

for needed in 'MUI_INSTALLOPTIONS_READ $DO_NOT_ADD_TO_PATH' 'MUI_INSTALLOPTIONS_READ $ADD_TO_PATH_ALL_USERS' \
  'MUI_INSTALLOPTIONS_READ $ADD_TO_PATH_CURRENT_USER' 'Push "DoNotAddToPath"' 'Push "AddToPathAllUsers"' \
  'Push "AddToPathCurrentUser"'; do
  # The second grep reads all: stopping at a match would cut the first off
  # and, under pipefail, turn a match into none.
  if grep "^in " <<<"$marked" | grep -F "$needed" >/dev/null; then
    fail "'$needed' stands inside the Start-menu block, which 'do not create shortcuts' skips"
  fi
  grep "^out " <<<"$marked" | grep -F "$needed" >/dev/null || fail "the installing section does not hold '$needed'"
done
echo "the PATH choices are read and recorded outside the Start-menu block"
