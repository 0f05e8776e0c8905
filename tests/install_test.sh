#!/usr/bin/env bash
# cmake --install into a scratch prefix gives a working isoshade-cli with
# its gallery, manual page, desktop entry and icon.
#   tests/install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/isoshade-cli share/isoshade/gallery/sphere.toml share/man/man1/isoshade-cli.1 \
            share/pixmaps/isoshade.png; do
  [[ -f "$prefix/$file" ]] || { echo "not installed: $file"; exit 1; }
done
if [[ -x "$build/src/gui/isoshade" ]]; then
  [[ -x "$prefix/bin/isoshade" && -f "$prefix/share/applications/isoshade.desktop" ]] ||
    { echo "the desktop program or its entry is not installed"; exit 1; }
fi
(cd "$prefix" && bin/isoshade-cli render --scene share/isoshade/gallery/sphere.toml -o sphere.png)
[[ "$(head -c 4 "$prefix/sphere.png" | tail -c 3)" == PNG ]] || { echo "no PNG drawn"; exit 1; }
echo "installed and drew the sphere"
