#!/usr/bin/env bash
# scripts/check-layers on a small tree with wrong includes: it must name
# each one with file and line and fail, and pass the same tree without them.
set -euo pipefail
check="$(cd "$(dirname "$0")/.." && pwd)/scripts/check-layers"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/src/formula" "$tree/src/base" "$tree/src/cli" "$tree/src/view" "$tree/src/trace" \
  "$tree/src/app" "$tree/src/io" "$tree/tests/gui"
printf '#pragma once\n#include "base/messages.h"\n' >"$tree/src/formula/good.h"
printf '#include "view/vector_ops.h"\n' >"$tree/src/view/good.cpp"
printf '#include <QWidget>\n' >"$tree/tests/gui/good.cpp"
printf '#include "formula/evaluate_postfix.h"\n#include "view/project_central.h"\n' \
  >"$tree/src/trace/good.cpp"
printf '#include "trace/pixel_ray.h"\n' >"$tree/src/app/good.cpp"
if ! out="$(bash "$check" "$tree" 2>&1)"; then
  echo "a tree that follows the layers was refused: $out"
  exit 1
fi

printf '#pragma once\n\n#include "raster/rgb.h"\n' >"$tree/src/formula/sideways.h"
printf '#include "app/panel_fields.h"\n' >"$tree/src/base/up.cpp"
printf '#include "gui/control_panel.h"\n' >"$tree/src/cli/sibling.cpp"
printf '#include <QString>\n' >"$tree/src/view/qt.cpp"
printf '#include "trace/pixel_ray.h"\n' >"$tree/src/view/up_to_trace.cpp"
printf '#include "view/project_central.h"\n#include "app/engine_context.h"\n' \
  >"$tree/src/trace/up_from_trace.cpp"
printf '#include "trace/pixel_ray.h"\n' >"$tree/src/io/beside_trace.cpp"
if out="$(bash "$check" "$tree" 2>&1)"; then
  echo "wrong includes passed the check"
  exit 1
fi
for expected in "src/formula/sideways.h:3: formula/ may not include raster/rgb.h" \
                "src/base/up.cpp:1: base/ may not include app/panel_fields.h" \
                "src/cli/sibling.cpp:1: cli/ may not include gui/control_panel.h" \
                "src/view/qt.cpp:1: Qt (QString) outside gui/" \
                "src/view/up_to_trace.cpp:1: view/ may not include trace/pixel_ray.h" \
                "src/trace/up_from_trace.cpp:2: trace/ may not include app/engine_context.h" \
                "src/io/beside_trace.cpp:1: io/ may not include trace/pixel_ray.h"; do
  if [[ "$out" != *"$expected"* ]]; then
    echo "missing from the report: $expected"
    echo "$out"
    exit 1
  fi
done
echo "check-layers names every wrong include"
