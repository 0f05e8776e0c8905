#!/usr/bin/env bash
# render --exact on the real command line against input that could hang,
# crash or leave half a file: a very high degree, a huge exponent, an eye
# inside the box, a picture too large, a formula constant zero, formulas
# that fail along the rays, and a kill in the middle. Each ends with its
# exit status and report, and the output is either a whole PNG or absent,
# with nothing else left in the folder.
#   exact_bad_input.sh PATH-TO-isoshade-cli
set -uo pipefail
cli="$1"
source "$(dirname "$0")/wait_for.sh"
folder="$(mktemp -d /tmp/isoshade-exact-bad-XXXXXX)"
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
fail() {
  echo "FAIL: $*" >&2
  ls -la "$folder" >&2
  exit 1
}

# A whole PNG: the signature first and the IEND chunk last.
is_whole_png() {
  [[ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] &&
    [[ "$(tail -c 12 "$1" | od -An -tx1 | tr -d ' \n')" == 0000000049454e44ae426082 ]]
}

# Thirty-six plane factors (degree 36, above the exact polynomial path's
# limit) and eighteen (degree 18, on it).
planes() {
  local count="$1" factors=() letters=(x y z) offsets=(0.1 0.2 0.3 0.4 0.5 -0.1 -0.2 -0.3 -0.4 -0.5 0.6 -0.6)
  for ((i = 0; i < count; ++i)); do
    factors+=("(${letters[i % 3]}-(${offsets[i / 3]}))")
  done
  local IFS='*'
  echo "${factors[*]}"
}

# name | exit status | report (an extended regular expression matched
# against the whole of standard output and error) | options after
# render --exact -o OUT.png, split at spaces (a formula has none), --size 48
# in front unless they give a size.
cases=(
  "degree_80|0|^exact pixels [1-9][0-9]*\$|--formula (x^2+y^2+z^2)^40-0.5"
  "degree_80_point|0|^exact pixels [0-9]+\$|--formula (x^2+y^2+z^2)^40"
  "product_36|0|^exact pixels [1-9][0-9]*\$|--formula $(planes 36)"
  "product_18|0|^exact pixels [1-9][0-9]*\$|--formula $(planes 18)"
  "huge_exponent|0|^exact pixels [0-9]+
failed rays [1-9][0-9]* \\(first: Floating point overflow\\.\\)\$|--formula x^1000000"
  "eye_inside_box|0|^exact pixels [1-9][0-9]*\$|--def-x1 -100 --def-x2 100 --def-y1 -100 --def-y2 100 --def-z1 -100 --def-z2 100 --dist 2"
  "size_8000_smooth_4|1|^Size times Smooth must be at most 16000 pixels a side \\(--smooth '4'\\)\$|--size 8000 --smooth 4"
  "constant_zero|0|^exact pixels [1-9][0-9]*\$|--formula K*x --k 0"
  "logarithm|0|^exact pixels [1-9][0-9]*
failed rays [1-9][0-9]* \\(first: Nepřípustný argument logaritmu\\)\$|--formula ln(x)"
  "pole|0|^exact pixels 0\$|--formula 1/x"
  "square_root|0|^exact pixels [0-9]+
failed rays [1-9][0-9]* \\(first: Záporný argument odmocniny\\)\$|--formula sqrt(x)"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r -d '' name status report options <<<"$entry"
  options="${options%$'\n'}"
  read -r -a arguments <<<"$options"
  [[ "$options" == *--size* ]] || arguments=(--size 48 "${arguments[@]}")
  # The deadline turns a hang into a failure; the slowest case takes well
  # under a second in a release build.
  timeout 600 "$cli" render --exact "${arguments[@]}" -o "$name.png" >"$name.txt" 2>&1
  actual=$?
  [[ $actual -eq $status ]] || fail "$name: exit $actual, expected $status: $(cat "$name.txt")"
  [[ "$(cat "$name.txt")" =~ $report ]] || fail "$name: reported '$(cat "$name.txt")'"
  if [[ $status -eq 0 ]]; then
    is_whole_png "$name.png" || fail "$name: $name.png is not a whole PNG"
  else
    [[ ! -e "$name.png" ]] || fail "$name: $name.png written although the run failed"
  fi
done

# F constant zero is zero everywhere in the box: K*x with K = 0 draws what
# the formula 0 draws (the box's faces), and the lattice draws nothing.
"$cli" render --exact --size 48 --formula 0 -o zero.png >/dev/null 2>&1 || fail "formula 0 failed"
cmp -s constant_zero.png zero.png || fail "K*x with K = 0 is not drawn as the formula 0"
lattice="$("$cli" render --size 48 --formula 'K*x' --k 0 -o lattice.png 2>&1)"
[[ "$lattice" == "triangles 0" ]] || fail "the lattice of K*x with K = 0: $lattice"

# A picture too large for the memory: refused with its message, no file.
# A sanitizer's shadow memory cannot start under a limit of the address
# space, so the case runs only where the program itself does.
if (ulimit -v 800000 && "$cli" --help >/dev/null 2>&1); then
  memory="$( (ulimit -v 800000 && exec "$cli" render --exact --size 4000 --smooth 4 -o memory.png) 2>&1)"
  status=$?
  [[ $status -eq 1 ]] || fail "too large for the memory: exit $status ($memory)"
  [[ "$memory" == "Not enough memory for a picture of this size and smoothing" ]] ||
    fail "too large for the memory: '$memory'"
  [[ ! -e memory.png ]] || fail "too large for the memory: memory.png written"
fi

rm -f ./*.png ./*.txt
# Stopped while the rays are cast: ended by the signal, no file at all.
"$cli" render --exact --size 4000 -o stopped.png \
  --formula 'sin(4*x)*cos(4*y)+sin(4*y)*cos(4*z)+sin(4*z)*cos(4*x)' >/dev/null 2>&1 &
pid=$!
sleep 0.5
kill -TERM "$pid"
wait_for 600 has_ended "$pid" || fail "render --exact did not end after SIGTERM"
wait "$pid"
status=$?
[[ $status -eq 143 ]] || fail "stopped while drawing: exit $status, expected 143"
[[ -z "$(ls -A)" ]] || fail "stopped while drawing: files left behind"

# Stopped while the picture is written (Ctrl+C or a kill): the temporary
# beside the output is removed, and there is no output.
for signal in INT TERM; do
  "$cli" render --exact --size 4000 --formula 'x^2+y^2+z^2-1' -o written.png >/dev/null 2>&1 &
  pid=$!
  wait_for 600 file_matches "written.png.tmp-*" || fail "$signal: no temporary seen"
  kill -"$signal" "$pid"
  wait "$pid"
  status=$?
  expected=$((128 + $(kill -l "$signal")))
  [[ $status -eq $expected ]] || fail "$signal while writing: exit $status, expected $expected"
  [[ -z "$(ls -A)" ]] || fail "$signal while writing: files left behind"
done
echo "every bad input ends with its report and a whole picture or none"
