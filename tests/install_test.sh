#!/usr/bin/env bash
# cmake --install into a scratch prefix gives a working isoshade-cli with
# its gallery, manual page and icon; with the desktop program, its manual
# page, a desktop entry with one main category, and the MIME type of scene
# files, which tells a scene from any other TOML file.
#   tests/install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/isoshade-cli share/isoshade/gallery/sphere.toml share/man/man1/isoshade-cli.1.gz share/doc/isoshade/copyright \
            share/pixmaps/isoshade.png; do
  [[ -f "$prefix/$file" ]] || { echo "not installed: $file"; exit 1; }
done
if [[ -x "$build/src/gui/isoshade" ]]; then
  for file in bin/isoshade share/applications/isoshade.desktop share/man/man1/isoshade.1.gz \
              share/mime/packages/isoshade.xml; do
    [[ -f "$prefix/$file" ]] || { echo "not installed: $file"; exit 1; }
  done
  entry="$prefix/share/applications/isoshade.desktop"
  # The menu's main categories; an entry names exactly one.
  main="$(sed -n 's/^Categories=//p' "$entry" | tr ';' '\n' |
          grep -cxE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' || true)"
  [[ "$main" == 1 ]] || { echo "the desktop entry names $main main categories"; exit 1; }
  if command -v desktop-file-validate >/dev/null; then
    problems="$(desktop-file-validate "$entry" 2>&1)"
    [[ -z "$problems" ]] || { echo "$problems"; exit 1; }
  fi
  type="$(sed -n 's/^MimeType=\([^;]*\);$/\1/p' "$entry")"
  grep -q "<mime-type type=\"$type\">" "$prefix/share/mime/packages/isoshade.xml" ||
    { echo "the desktop entry's MimeType '$type' is not installed"; exit 1; }
  # Where the tools are at hand: a MIME database of the system's types and
  # ours calls a gallery scene a scene and another .toml file TOML.
  system=/usr/share/mime/packages/freedesktop.org.xml
  if command -v update-mime-database >/dev/null && command -v gio >/dev/null && [[ -f $system ]]; then
    mkdir -p "$prefix/mimetest/mime/packages"
    cp "$system" "$prefix/share/mime/packages/isoshade.xml" "$prefix/mimetest/mime/packages/"
    update-mime-database "$prefix/mimetest/mime" 2>/dev/null
    printf '[package]\nname = "other"\n' >"$prefix/other.toml"
    type_of() {
      XDG_DATA_HOME="$prefix/none" XDG_DATA_DIRS="$prefix/mimetest" \
        gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
    }
    [[ "$(type_of "$prefix/share/isoshade/gallery/sphere.toml")" == "$type" ]] ||
      { echo "a gallery scene is not $type"; exit 1; }
    [[ "$(type_of "$prefix/other.toml")" == application/toml ]] ||
      { echo "another TOML file is taken for a scene"; exit 1; }
  fi
fi
(cd "$prefix" && bin/isoshade-cli render --scene share/isoshade/gallery/sphere.toml -o sphere.png)
[[ "$(head -c 4 "$prefix/sphere.png" | tail -c 3)" == PNG ]] || { echo "no PNG drawn"; exit 1; }
echo "installed and drew the sphere"
