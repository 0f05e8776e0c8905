#!/usr/bin/env bash
# mesh --resolution against faults only a real process shows: a file size
# limit standing in for a full disk, and SIGINT or SIGTERM in the middle of
# an export. Each must end with no file and no temporary left. And the
# progress bar, which only a terminal shows.
#   streamed_mesh_faults.sh PATH-TO-isoshade-cli
set -uo pipefail
ulimit -c 0  # SIGXCPU ends a program with a core dump: none is wanted here
cli="$1"
source "$(dirname "$0")/wait_for.sh"
folder="$(mktemp -d /tmp/isoshade-faults-XXXXXX)"
trap 'rm -rf "$folder"' EXIT
fail() {
  echo "FAIL: $*" >&2
  ls -la "$folder" >&2
  exit 1
}

# A disk that fills: writes beyond 200 kB fail with EFBIG.
for name in full.stl full.ply full.obj; do
  err="$( (ulimit -f 200; trap '' XFSZ; exec "$cli" mesh --resolution 151 -o "$folder/$name") 2>&1 >/dev/null)"
  status=$?
  [[ $status -eq 1 ]] || fail "$name: exit $status, expected 1 ($err)"
  [[ "$err" == "isoshade-cli mesh: cannot write '$folder/$name': "* ]] || fail "$name: message '$err'"
  [[ -z "$(ls -A "$folder")" ]] || fail "$name: files left behind"
done

# Stopped part-way: the temporary exists while the export runs, and is gone
# once the signal has ended the program.
for signal in INT TERM HUP XCPU; do
  "$cli" mesh --resolution 1500 --no-skip -o "$folder/stopped.stl" >/dev/null 2>&1 &
  pid=$!
  wait_for 120 file_matches "$folder/stopped.stl.tmp-*" || fail "$signal: no temporary seen"
  sleep 0.2
  kill -"$signal" "$pid"
  wait "$pid"
  status=$?
  expected=$((128 + $(kill -l "$signal")))
  [[ $status -eq $expected ]] || fail "$signal: exit $status, expected $expected"
  [[ -z "$(ls -A "$folder")" ]] || fail "$signal: files left behind"
done
# On a terminal the error stream shows the bar, cleared at the end; into a
# pipe or file it shows nothing.
if command -v script >/dev/null; then
  shown="$(script -qec "'$cli' mesh --resolution 301 -o '$folder/bar.stl'" /dev/null)"
  [[ "$shown" == *" layers, "*" s left"* ]] || fail "no progress bar on a terminal: $shown"
  [[ "$shown" == *"triangles "* ]] || fail "no counts after the bar: $shown"
fi
quiet="$("$cli" mesh --resolution 301 -o "$folder/bar.stl" 2>&1 >/dev/null)"
[[ -z "$quiet" ]] || fail "progress written into a pipe: $quiet"
rm -f "$folder/bar.stl"
# The lattice's mesh (no --resolution) stopped by SIGTERM at whatever
# moment it comes, before, during or after the write: never a temporary
# left, and the earlier file is either kept or replaced whole.
printf 'earlier\n' >"$folder/lattice.obj"
for delay in 0 0.01 0.02 0.03 0.05 0.08 0.12 0.2; do
  "$cli" mesh --points 101 -o "$folder/lattice.obj" >/dev/null 2>&1 &
  pid=$!
  sleep "$delay"
  kill -TERM "$pid" 2>/dev/null
  wait "$pid"
  if compgen -G "$folder/lattice.obj.tmp-*" >/dev/null; then
    fail "lattice mesh, SIGTERM after ${delay}s: a temporary is left"
  fi
  first="$(head -n 1 "$folder/lattice.obj")"
  [[ "$first" == earlier || "$first" == "# isoshade surface mesh" ]] ||
    fail "lattice mesh, SIGTERM after ${delay}s: the file is neither the earlier one nor the new"
done
rm -f "$folder/lattice.obj"
echo "no file left by a full disk, SIGINT, SIGTERM, SIGHUP or SIGXCPU; the bar only on a terminal"
