#!/usr/bin/env bash
# The manual page isoshade-cli(1) documents every command and every option
# that the program's --help lists, and isoshade(1) every option of
# isoshade --help.
#   tests/cli/manual_page_test.sh ISOSHADE_CLI PACKAGING_DIR [ISOSHADE]
set -uo pipefail
cli="$1"
packaging="$2"
gui="${3:-}"
failed=0

# The page's text with roff's escapes undone: "\-" is "-", font changes go.
page_text() { sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$1"; }

# check PAGE WHAT NAME...: every NAME stands in PAGE as a word of its own.
check() {
  local page="$1" what="$2" name text
  shift 2
  text="$(page_text "$packaging/$page")"
  for name in "$@"; do
    if ! grep -qE -- "(^|[^[:alnum:]_-])${name//./\\.}([^[:alnum:]_-]|\$)" <<<"$text"; then
      echo "$page lacks $what $name"
      failed=1
    fi
  done
}

# The option names of a --help text: the words that begin with "-" at the
# start of an entry ("  -o,--output TEXT" gives -o and --output).
options_of() {
  sed -nE 's/^ {1,4}(-[^ ]+).*/\1/p' | tr ',' '\n' | grep -E '^-'
}

commands="$("$cli" --help | sed -n '/^Subcommands:/,/^$/p' | sed -nE 's/^  ([a-z]+) .*/\1/p')"
[[ -n "$commands" ]] || { echo "isoshade-cli --help lists no commands"; exit 1; }
check isoshade-cli.1 "the option" $("$cli" --help | options_of)
for command in $commands; do
  grep -qx "\.B $command" "$packaging/isoshade-cli.1" ||
    { echo "isoshade-cli.1 lacks the command $command"; failed=1; }
  check isoshade-cli.1 "the $command option" $("$cli" "$command" --help | options_of)
done

if [[ -n "$gui" ]]; then
  check isoshade.1 "the option" $(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$gui" --help | options_of)
fi
# Where groff is at hand, the pages must also set without a warning.
if command -v groff >/dev/null; then
  for page in isoshade-cli.1 isoshade.1; do
    warnings="$(groff -man -Tutf8 -ww -z "$packaging/$page" 2>&1)"
    [[ -z "$warnings" ]] || { echo "$page: $warnings"; failed=1; }
  done
fi
[[ $failed -eq 0 ]] && echo "the manual pages name every command and option"
exit $failed
