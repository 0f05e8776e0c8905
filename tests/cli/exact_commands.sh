#!/usr/bin/env bash
# --exact through every command that takes picture options, on the real
# command line: render, animate (a turn and a sweep) and scene, each with
# and without --scene. Every way of asking for the same exact picture gives
# the same bytes, and it is not the lattice's picture.
#   exact_commands.sh PATH-TO-isoshade-cli
set -uo pipefail
cli="$1"
folder="$(mktemp -d /tmp/isoshade-exact-commands-XXXXXX)"
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
run() {
  "$cli" "$@" >out.txt 2>err.txt || fail "$* exited $?: $(cat err.txt)"
}

shape=(--points 21 --size 64 --formula "x^2+y^2+z^2-0.5-k/2")
small=("${shape[@]}" --k 0.3)

# The reference: render --exact.
run render "${small[@]}" --exact -o exact.png
grep -q '^exact pixels [1-9]' out.txt || fail "render --exact reports: $(cat out.txt)"
grep -q triangles out.txt && fail "render --exact counts triangles"
run render "${small[@]}" -o lattice.png
grep -q '^triangles ' out.txt || fail "render without --exact: $(cat out.txt)"
cmp -s exact.png lattice.png && fail "the exact picture is the lattice's"

# scene carries it, render --scene reads it, --exact beside a plain scene
# turns it on, and a scene without it is written without the key.
run scene "${small[@]}" --exact -o exact.toml
grep -q '^exact = true$' exact.toml || fail "scene --exact wrote: $(cat exact.toml)"
run scene "${small[@]}" -o plain.toml
grep -q exact plain.toml && fail "a scene without --exact names it: $(cat plain.toml)"
run scene --scene plain.toml --exact -o copied.toml
grep -q '^exact = true$' copied.toml || fail "scene --scene --exact wrote: $(cat copied.toml)"
run render --scene exact.toml -o from_scene.png
cmp -s exact.png from_scene.png || fail "render --scene (exact = true) differs from render --exact"
run render --scene plain.toml --exact -o plain_exact.png
cmp -s exact.png plain_exact.png || fail "render --scene plain --exact differs from render --exact"
run render --scene plain.toml -o plain_lattice.png
cmp -s lattice.png plain_lattice.png || fail "render --scene plain differs from render"

# animate: the first frame of a turn and of a sweep is the picture of the
# fields as given.
run animate "${small[@]}" --exact --turn --frames 2 -o turn/
cmp -s exact.png turn/frame_00001.png || fail "animate --turn --exact frame 1 differs"
run animate --scene exact.toml --turn --frames 2 -o scene_turn/
cmp -s exact.png scene_turn/frame_00001.png || fail "animate --scene (exact) frame 1 differs"
run animate "${small[@]}" --exact --param k --from 0.3 --to 0.6 --frames 2 -o sweep/
cmp -s exact.png sweep/frame_00001.png || fail "animate --param --exact frame 1 differs"
run animate --scene plain.toml --exact --param k --from 0.3 --to 0.6 --frames 2 -o scene_sweep/
cmp -s exact.png scene_sweep/frame_00001.png || fail "animate --scene plain --exact frame 1 differs"
cmp -s sweep/frame_00002.png scene_sweep/frame_00002.png || fail "the sweeps' frame 2 differ"
cmp -s sweep/frame_00001.png sweep/frame_00002.png && fail "the sweep did not move"
run render "${shape[@]}" --exact --k 0.6 -o k06.png
cmp -s k06.png sweep/frame_00002.png || fail "animate --param frame 2 differs from render --k 0.6"

# What a formula that fails along rays reports: no message, a note.
run render --formula "ln(x)+y" --points 11 --size 32 --exact -o failing.png
grep -q '^failed rays [1-9][0-9]* (first: ' out.txt || fail "a failing formula: $(cat out.txt)"
