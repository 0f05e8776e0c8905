#!/usr/bin/env bash
# Both programs answer --help and --version with exit 0 on a machine
# without a display (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM); the
# desktop program names a wrong option, or the missing display, and exits 1.
#   tests/help_without_display.sh BUILD_DIR
set -uo pipefail
build="$1"
failed=0
# expect PROGRAM ARGUMENT PATTERN: exit 0 and PATTERN on standard output.
expect() {
  local out code
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" "$2" 2>&1)"
  code=$?
  if [[ $code -ne 0 ]] || ! grep -q -- "$3" <<<"$out"; then
    echo "$(basename "$1") $2: exit $code, expected 0 and '$3'; it printed:"
    echo "$out"
    failed=1
  fi
}
version="$(sed -n 's/^project(isoshade VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")"
expect "$build/src/cli/isoshade-cli" --version "^isoshade-cli $version\$"
expect "$build/src/cli/isoshade-cli" --help "animate"
if [[ -x "$build/src/gui/isoshade" ]]; then
  expect "$build/src/gui/isoshade" --help "a scene file (.toml) to open and draw"
  expect "$build/src/gui/isoshade" -h "Usage: .*isoshade \[options\] \[scene\]"
  expect "$build/src/gui/isoshade" --version "^isoshade $version\$"
  # Anything else names what is wrong and exits 1, without an abort.
  for arguments in "--bogus" "" "scene.toml"; do
    out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$build/src/gui/isoshade" \
      $arguments 2>&1)"
    code=$?
    case "$arguments" in
      --bogus) want="Unknown option 'bogus'" ;;
      *) want="no display to open the windows on" ;;
    esac
    if [[ $code -ne 1 ]] || ! grep -q -- "$want" <<<"$out"; then
      echo "isoshade $arguments: exit $code, expected 1 and '$want'; it printed:"
      echo "$out"
      failed=1
    fi
  done
fi
[[ $failed -eq 0 ]] && echo "help and version answered without a display"
exit $failed
