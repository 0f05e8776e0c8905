#!/usr/bin/env bash
# The Debian package (cpack -G DEB) holds the programs stripped, the manual
# pages and the changelog compressed, and a copyright file, and lintian
# reports no error and no warning on it (informational tags are allowed).
#   tests/package_test.sh BUILD_DIR
set -euo pipefail
build="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) ||
  { cat "$out/cpack.log"; exit 1; }
deb="$(ls "$out"/*.deb)"
contents="$(dpkg-deb -c "$deb")"
for file in ./usr/share/man/man1/isoshade-cli.1.gz ./usr/share/doc/isoshade/copyright \
            ./usr/share/doc/isoshade/changelog.gz; do
  grep -q " $file\$" <<<"$contents" || { echo "not in the package: $file"; exit 1; }
done
if command -v lintian >/dev/null; then
  report="$(lintian --tag-display-limit 0 "$deb" 2>/dev/null | grep -E '^[EW]: ' || true)"
  [[ -z "$report" ]] || { echo "lintian:"; echo "$report"; exit 1; }
  echo "the package is clean under lintian"
else
  echo "the package holds its files (lintian is not installed)"
fi
