#!/usr/bin/env bash
# Printable meshes through the real program: every format, streamed and on
# the panel's lattice, closed, solid and shell, read back by mesh_check.py
# (which welds an STL's corners as a slicer does) and found closed, with
# every edge in two triangles run both ways; the volumes of a sphere's
# segment and a gyroid's shell; and the shell thicknesses refused.
#   closed_mesh.sh PATH-TO-isoshade-cli GALLERY-FOLDER
set -uo pipefail
cli="$1"
gallery="$2"
check="$(dirname "$0")/mesh_check.py"
folder="$(mktemp -d /tmp/isoshade-closed-XXXXXX)"
trap 'rm -rf "$folder"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# field N of mesh_check.py's line: boundary, nonmanifold, misoriented, volume, area
field() { echo "$1" | awk -v n="$2" '{print $(2 * n)}'; }

klein=(--scene "$gallery/klein_bottle.toml")
segment=(--formula "x^2+y^2+z^2-1" --def-z1 0.3)
gyroid=(--scene "$gallery/gyroid.toml")
for format in obj stl ply; do
  for lattice in "" "--resolution 61"; do
    for body in "klein --closed" "segment --solid" "gyroid --shell 0.3" "klein --solid" \
      "klein --shell 0.2"; do
      read -r name option value <<<"$body"
      declare -n fields="$name"
      out="$folder/mesh.$format"
      # shellcheck disable=SC2086
      "$cli" mesh "${fields[@]}" $lattice $option $value -o "$out" >/dev/null ||
        fail "$name $option $lattice $format: exit $?"
      line="$(python3 "$check" "$out")"
      [[ "$line" == "boundary 0 nonmanifold 0 misoriented 0 volume "* ]] ||
        fail "$name $option $lattice $format: $line"
      awk -v v="$(field "$line" 4)" 'BEGIN { exit !(v > 0) }' ||
        fail "$name $option $lattice $format: wound inwards: $line"
      unset -n fields
    done
  done
done

# Without --closed the same exports are open: the fixtures hold the fault.
"$cli" mesh "${klein[@]}" -o "$folder/open.stl" >/dev/null || fail "open Klein bottle"
line="$(python3 "$check" "$folder/open.stl")"
[[ "$(field "$line" 1)" -gt 0 ]] || fail "the picture's Klein bottle is closed: $line"

# The sphere's segment above z = 0.3 within 1 %, the gyroid's shell of
# thickness T within 3 % of T times the area of its surface.
"$cli" mesh "${segment[@]}" --resolution 201 --solid -o "$folder/segment.stl" >/dev/null
volume="$(field "$(python3 "$check" "$folder/segment.stl")" 4)"
awk -v v="$volume" 'BEGIN { e = 3.14159265358979 * 0.49 * 2.3 / 3; d = v - e;
  exit !(d < 0.01 * e && -d < 0.01 * e) }' || fail "segment volume $volume"
"$cli" mesh "${gyroid[@]}" --resolution 151 -o "$folder/gyroid.ply" >/dev/null
area="$(field "$(python3 "$check" "$folder/gyroid.ply")" 5)"
"$cli" mesh "${gyroid[@]}" --resolution 151 --shell 0.2 -o "$folder/shell.ply" >/dev/null
volume="$(field "$(python3 "$check" "$folder/shell.ply")" 4)"
awk -v v="$volume" -v a="$area" 'BEGIN { e = 0.2 * a; d = v - e;
  exit !(d < 0.03 * e && -d < 0.03 * e) }' || fail "shell volume $volume, area $area"

# Thicknesses refused with the option named, and no file written.
for thickness in 0 -1 nan inf 8 1e999 abc ""; do
  err="$("$cli" mesh "${gyroid[@]}" --shell "$thickness" -o "$folder/refused.stl" 2>&1 >/dev/null)"
  status=$?
  [[ $status -eq 1 ]] || fail "--shell '$thickness': exit $status"
  [[ "$err" == "isoshade-cli mesh: --shell must be"* ]] || fail "--shell '$thickness': '$err'"
  [[ ! -e "$folder/refused.stl" ]] || fail "--shell '$thickness' wrote a file"
done
"$cli" mesh "${gyroid[@]}" --solid --shell 0.2 -o "$folder/refused.stl" 2>/dev/null
[[ $? -eq 1 && ! -e "$folder/refused.stl" ]] || fail "--solid with --shell"
echo "closed meshes: all checks passed"
