# shellcheck shell=bash disable=SC2034,SC2154 # the run's variables, shared by the stages
# The tools, Qt for Windows (built once, cached outside the checkout), the
# host's emulator and torvactl, and the cross build in build/windows.
# Sets have_cli, qt_seconds and build_seconds.

build_programs() {
  step setup scripts/setup g++-mingw-w64-x86-64-posix wine64 googletest nsis time librsvg2-bin icoutils openbox unzip
  find_wine

  local qt_started=$SECONDS
  step qt-for-windows scripts/build-qt-windows
  qt_seconds=$((SECONDS - qt_started))

  have_cli=false
  [ -d src/cli ] && have_cli=true

  # The host side: the emulator, and torvactl to compare against.
  local host_targets=(torva-emulator torva-utility)
  if $have_cli; then host_targets+=(torvactl); fi
  step host-configure cmake --preset default
  step host-build cmake --build --preset default --target "${host_targets[@]}"

  local build_started=$SECONDS
  step windows-configure cmake --preset windows
  step windows-build cmake --build --preset windows
  build_seconds=$((SECONDS - build_started))
  [ -f build/windows/src/torva-utility.exe ] || fail "torva-utility.exe was not built" "$work/windows-configure.log"
}
