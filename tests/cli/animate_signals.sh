#!/usr/bin/env bash
# animate stopped by SIGINT (Ctrl+C), SIGTERM, SIGHUP or SIGXCPU part-way:
# the program ends as the signal ends it and leaves nothing behind, neither
# the temporary file of a GIF nor the frames of a PNG folder (nor the folder
# it made).
#   animate_signals.sh PATH-TO-isoshade-cli
set -uo pipefail
ulimit -c 0  # SIGXCPU ends a program with a core dump: none is wanted here
cli="$1"
source "$(dirname "$0")/wait_for.sh"
folder="$(mktemp -d /tmp/isoshade-animate-signals-XXXXXX)"
trap 'rm -rf "$folder"' EXIT
fail() {
  echo "FAIL: $*" >&2
  ls -laR "$folder" >&2
  exit 1
}

# Sends signal $1 to process $2 and waits for it to end (killing it when it
# has not ended after a minute); checks it ended as the signal ends it.
signal_and_wait() {
  local signal="$1" pid="$2" what="$3"
  kill -"$signal" "$pid"
  if ! wait_for 60 has_ended "$pid"; then
    kill -KILL "$pid"
    wait "$pid"
    fail "$what: still running after SIG$signal"
  fi
  wait "$pid"
  local status=$?
  local expected=$((128 + $(kill -l "$signal")))
  [[ $status -eq $expected ]] || fail "$what: exit $status after SIG$signal, expected $expected"
}

# Starts animate with the output $1, waits until a file matching the
# pattern $2 exists, then sends signal $3 and checks how the program ended.
stop_when_seen() {
  local output="$1" pattern="$2" signal="$3"
  "$cli" animate --turn --frames 5000 --points 11 -o "$output" >/dev/null 2>&1 &
  local pid=$!
  wait_for 120 file_matches "$pattern" || fail "$output: never saw $pattern"
  signal_and_wait "$signal" "$pid" "$output"
}

# A PNG folder the program makes: gone, frames and all.
for signal in INT TERM HUP XCPU; do
  stop_when_seen "$folder/frames/" "$folder/frames/.isoshade-*-frame_00003.png" "$signal"
  [[ -z "$(ls -A "$folder")" ]] || fail "PNG folder, SIG$signal: left behind"
done

# A folder that was there before keeps what it held, and only that.
mkdir "$folder/kept"
echo "mine" >"$folder/kept/notes.txt"
stop_when_seen "$folder/kept/" "$folder/kept/.isoshade-*-frame_00003.png" INT
[[ "$(ls -A "$folder/kept")" == "notes.txt" ]] || fail "existing folder: frames left behind"
rm -r "$folder/kept"

# A GIF writes its frames into a temporary file in its second pass, which
# takes as long as the first: 150 frames keep the temporary there for a
# second or more in a release build, and the first pass ends within the
# deadline in a sanitizer build on one core.
"$cli" animate --turn --frames 150 --points 7 -o "$folder/turn.gif" >/dev/null 2>&1 &
pid=$!
wait_for 120 file_matches "$folder/turn.gif.tmp-*" || fail "GIF: no temporary seen"
signal_and_wait INT "$pid" GIF
[[ -z "$(ls -A "$folder")" ]] || fail "GIF: left behind"
echo "animate_signals: nothing left behind"
