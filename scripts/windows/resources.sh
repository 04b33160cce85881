# shellcheck shell=bash disable=SC2034,SC2154 # the run's variables, shared by the stages
# The icon, version details and manifest Explorer reads from each program.
# Sets project_version, which the installer's entry must show too.

check_resources() {
  project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
  step resources tests/package/windows_resources_test.sh "$project_version" \
    build/windows/src/torva-utility.exe build/windows/src/torvactl.exe \
    build/windows/packaging/windows/torva-utility-launcher.exe build/windows/packaging/windows/torva-path-entry.exe
}
