#!/usr/bin/env bash
# A standard output that cannot be written (a full disk: /dev/full) makes
# every command that prints fail with exit 1 and a message, never exit 0.
#   full_output.sh PATH-TO-isoshade-cli GALLERY-FOLDER
set -uo pipefail
cli="$1"
gallery="$2"
folder="$(mktemp -d /tmp/isoshade-full-output-XXXXXX)"
trap 'rm -rf "$folder"' EXIT
failed=0
while IFS= read -r line; do
  read -r -a arguments <<<"$line"
  err="$("$cli" "${arguments[@]}" 2>&1 >/dev/full)"
  status=$?
  if [[ $status -ne 1 || "$err" != *"cannot write"*"standard output"* ]]; then
    echo "FAIL: $line: exit $status, '$err'" >&2
    failed=1
  fi
done <<EOF_TABLE
eval x^2 1 2 3
compile x+1
link --alfa 30
render --points 9 -o -
render --points 9 -o $folder/a.png
mesh --points 9 -o $folder/a.stl
sheet $gallery/sphere.toml -o -
--help
render --help
--version
EOF_TABLE
((failed == 0)) && echo "full_output: every command said so"
exit "$failed"
