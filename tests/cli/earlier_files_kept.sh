#!/usr/bin/env bash
# What was there before a run that fails stays as it was. The program is
# started as a shell starts it, with the signals at their default actions:
# - a PNG folder holding the frames of an earlier animation keeps them, byte
#   for byte and nothing beside them, when the next animation fails at a
#   frame, is stopped by SIGTERM, or meets a file-size limit (a full disk);
# - under a file-size limit render, mesh and animate say that the write
#   failed and exit 1 (SIGXFSZ does not kill them), keep the earlier file
#   and leave no temporary; so does a mesh that runs out of memory.
#   earlier_files_kept.sh PATH-TO-isoshade-cli
set -uo pipefail
cli="$1"
source "$(dirname "$0")/wait_for.sh"
folder="$(mktemp -d /tmp/isoshade-earlier-XXXXXX)"
pid=""
trap '[[ -n "$pid" ]] && kill -KILL "$pid" 2>/dev/null; rm -rf "$folder"' EXIT
fail() {
  echo "FAIL: $*" >&2
  ls -laR "$folder" >&2
  exit 1
}

# with_defaults LIMIT PROGRAM ARGS...: runs PROGRAM with every signal the
# program handles at its default action (whatever this shell inherited)
# and, when LIMIT > 0, files limited to LIMIT bytes; the process is PROGRAM
# itself (exec), so $! and the exit status are its own. Called only in a
# subshell (a command substitution or &), which it replaces.
with_defaults() {
  exec /usr/bin/python3 -c '
import os, resource, signal, sys
for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGXCPU, signal.SIGXFSZ):
    signal.signal(s, signal.SIG_DFL)
limit = int(sys.argv[1])
if limit > 0:
    resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
os.execv(sys.argv[2], sys.argv[2:])' "$@"
}

frames="$folder/frames"
"$cli" animate --turn --frames 6 --points 7 --size 64 -o "$frames/" >/dev/null ||
  fail "the earlier animation"
(cd "$frames" && md5sum frame_*.png) >"$folder/earlier.md5"
expect_earlier_frames() {
  local what="$1"
  (cd "$frames" && md5sum --quiet -c "$folder/earlier.md5") >/dev/null 2>&1 ||
    fail "$what: the earlier frames changed"
  [[ "$(ls -A "$frames" | wc -l)" -eq 6 ]] || fail "$what: files beside the earlier frames"
}

# A frame that fails: ln of a negative K at the fourth frame.
err="$(with_defaults 0 "$cli" animate --formula 'ln(k)+x^2+y^2+z^2-1' --param k --from 1 \
  --to -1 --frames 6 --points 7 --size 64 -o "$frames/" 2>&1 >/dev/null)"
status=$?
[[ $status -eq 1 ]] || fail "failing frame: exit $status ($err)"
[[ "$err" == *"in frame 4"* ]] || fail "failing frame: message '$err'"
expect_earlier_frames "failing frame"

# Stopped by SIGTERM once the third new frame is made.
with_defaults 0 "$cli" animate --turn --frames 5000 --points 11 --size 64 -o "$frames/" \
  >/dev/null 2>&1 &
pid=$!
wait_for 120 file_matches "$frames/.isoshade-*-frame_00003.png" || fail "SIGTERM: no new frame seen"
(cd "$frames" && md5sum --quiet -c "$folder/earlier.md5") >/dev/null 2>&1 ||
  fail "before SIGTERM: new frames in place before all are made"
kill -TERM "$pid"
wait_for 60 has_ended "$pid" || { kill -KILL "$pid"; fail "SIGTERM: still running"; }
wait "$pid"
status=$?
[[ $status -eq $((128 + $(kill -l TERM))) ]] || fail "SIGTERM: exit $status"
expect_earlier_frames "SIGTERM"

# A full disk: a frame larger than the file-size limit.
err="$(with_defaults 20000 "$cli" animate --turn --frames 8 --points 21 --size 300 \
  -o "$frames/" 2>&1 >/dev/null)"
status=$?
[[ $status -eq 1 ]] || fail "file-size limit, frames: exit $status ($err)"
[[ "$err" == "isoshade-cli animate: cannot write '$frames/frame_00001.png': "* ]] ||
  fail "file-size limit, frames: '$err'"
expect_earlier_frames "file-size limit"

# The same limit on single files: the earlier file stays, nothing is left.
for run in "render --size 900 -o $folder/out.png" "mesh --points 101 -o $folder/out.stl" \
  "mesh --resolution 151 -o $folder/out.ply" "animate --turn --frames 3 --size 400 -o $folder/out.gif"; do
  read -r -a arguments <<<"$run"
  output="${arguments[-1]}"
  echo "earlier" >"$output"
  err="$(with_defaults 20000 "$cli" "${arguments[@]}" 2>&1 >/dev/null)"
  status=$?
  [[ $status -eq 1 ]] || fail "$run: exit $status under a file-size limit ($err)"
  [[ "$err" == *"cannot write '$output'"* ]] || fail "$run: message '$err'"
  [[ "$(cat "$output")" == "earlier" ]] || fail "$run: the earlier file changed"
  compgen -G "$output.tmp-*" >/dev/null && fail "$run: a temporary is left"
  rm "$output"
done
# Memory that runs out: a streamed mesh far too fine for a 300 MB address
# space, its layers extracted on the helper thread too. A sanitizer build
# cannot start under such a limit; it skips this.
if (ulimit -v 300000 && "$cli" --help >/dev/null 2>&1); then
  output="$folder/fine.obj"
  echo "earlier" >"$output"
  err="$( (ulimit -v 300000 && exec "$cli" mesh --resolution 2001 -o "$output") 2>&1 >/dev/null)"
  status=$?
  [[ $status -eq 1 ]] || fail "out of memory: exit $status ($err)"
  [[ "$err" == "Not enough memory for a mesh of this resolution" ]] ||
    fail "out of memory: message '$err'"
  [[ "$(cat "$output")" == "earlier" ]] || fail "out of memory: the earlier file changed"
  compgen -G "$output.tmp-*" >/dev/null && fail "out of memory: a temporary is left"
fi
echo "earlier_files_kept: earlier frames and files kept"
