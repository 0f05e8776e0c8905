#!/usr/bin/env bash
# The printable exports beside the plain streamed export: the best of three
# wall times and the peak memory (/usr/bin/time -v) of mesh --resolution N
# plain, --closed, --solid and --shell, and each one's ratio to the plain.
#   bench/solid_mesh.sh [PATH-TO-isoshade-cli] [N]
set -euo pipefail
cd "$(dirname "$0")/.."
cli="${1:-build/src/cli/isoshade-cli}"
resolution="${2:-401}"
folder="$(mktemp -d /tmp/isoshade-solid-bench-XXXXXX)"
trap 'rm -rf "$folder"' EXIT

# best wall seconds and largest resident kB of three runs
measure() {
  local best="" memory=0
  for _ in 1 2 3; do
    rm -f "$folder/out.stl"  # freeing the last run's file is not this run's work
    /usr/bin/time -v -o "$folder/time" "$cli" mesh "$@" -o "$folder/out.stl" >/dev/null 2>&1 ||
      return 1
    local wall kb
    wall="$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":");
      s = 0; for (i = 1; i <= n; ++i) s = s * 60 + t[i]; print s }' "$folder/time")"
    kb="$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$folder/time")"
    if [[ -z "$best" ]] || awk -v a="$wall" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best="$wall"
    fi
    ((kb > memory)) && memory="$kb"
  done
  echo "$best $memory"
}

printf '%-14s %-12s %8s %6s %9s %6s\n' scene export seconds ratio "peak MB" ratio
for scene in gyroid klein_bottle; do
  read -r plainTime plainMemory < <(measure --scene "gallery/$scene.toml" --resolution "$resolution")
  for option in "" --closed --solid "--shell 0.2"; do
    # shellcheck disable=SC2086
    if ! result="$(measure --scene "gallery/$scene.toml" --resolution "$resolution" $option)"; then
      printf '%-14s %-12s refused\n' "$scene" "$option"
      continue
    fi
    read -r t m <<<"$result"
    awk -v s="$scene" -v o="${option:-plain}" -v t="$t" -v m="$m" -v pt="$plainTime" \
      -v pm="$plainMemory" 'BEGIN { printf "%-14s %-12s %8.2f %6.2f %9.1f %6.2f\n",
      s, o, t, t / pt, m / 1024, m / pm }'
  done
done
