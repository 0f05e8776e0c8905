#!/usr/bin/python3
"""The engine under node against the native engine, picture by picture and
number by number.

Scenes: each scene file is drawn by the node harness (emscripten) and by
`isoshade-cli render --scene`; the script prints the share of equal pixels
per scene and whether the formula calls a function of the platform's math
library (sin, cos, tan, exp, ln, arctan, arcsin, arccos) or only
+ - * / ^ sqr sqrt abs on numbers ("plain"). A plain formula whose power
has a fractional exponent reaches exp and ln through ^; it is marked
"plain^" and counted with the math scenes.

Numbers: the node harness and the native harness print what the program
makes of each line of a number table; the two outputs must be equal.

With --check the script fails on a plain scene that is not equal pixel for
pixel, and on any number that reads differently. Uses Debian's Pillow.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

from PIL import Image

MATH_FUNCTIONS = ("sin", "cos", "tan", "exp", "ln", "arctan", "arcsin", "arccos")


def node_command(harness):
    return ["node", "--no-experimental-fetch", harness]


def node_environment():
    env = dict(os.environ)
    path = env.get("NODE_PATH", "")
    env["NODE_PATH"] = (path + ":" if path else "") + "/usr/share/nodejs"
    return env


def formula_of(scene_path):
    with open(scene_path, encoding="utf-8") as f:
        for line in f:
            match = re.match(r'\s*formula\s*=\s*"(.*)"\s*$', line)
            if match:
                return match.group(1)
    return ""


def kind_of(formula):
    """'math' when the formula names a math function, 'plain^' when a power
    may take a fractional exponent (anything but a whole number after ^),
    else 'plain'."""
    names = set(re.findall(r"[a-z]+", formula.lower()))
    if names & set(MATH_FUNCTIONS):
        return "math"
    if re.search(r"\^(?!\s*\d+(?![\d.]))", formula):
        return "plain^"
    return "plain"


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    # "P6\nW H\n255\n" then the pixels.
    header = data.split(b"\n", 3)
    width, height = (int(v) for v in header[1].split())
    return width, height, header[3]


def equal_share(node_ppm, cli_png):
    width, height, pixels = read_ppm(node_ppm)
    image = Image.open(cli_png).convert("RGB")
    if image.size != (width, height):
        return 0.0, width * height
    native = image.tobytes()
    total = width * height
    different = sum(
        1 for i in range(0, 3 * total, 3) if pixels[i : i + 3] != native[i : i + 3]
    )
    return (total - different) / total, different


def compare_scenes(args, scratch):
    failures = []
    rows = []
    for name in args.scenes:
        path = os.path.join(args.gallery, name)
        kind = kind_of(formula_of(path))
        if args.plain_only and kind != "plain":
            continue
        node_ppm = os.path.join(scratch, "node.ppm")
        cli_png = os.path.join(scratch, "cli.png")
        node = subprocess.run(
            node_command(args.node_harness) + ["scene", path, node_ppm],
            capture_output=True, text=True, env=node_environment(), check=False)
        cli = subprocess.run(
            [args.cli, "render", "--scene", path, "-o", cli_png],
            capture_output=True, text=True, check=False)
        if node.returncode != 0 or cli.returncode != 0:
            failures.append(f"{name}: node {node.stdout.strip()} {node.stderr.strip()}; "
                            f"cli {cli.stdout.strip()} {cli.stderr.strip()}")
            continue
        share, different = equal_share(node_ppm, cli_png)
        counts_equal = node.stdout.strip() == cli.stdout.strip()
        rows.append((name, kind, share, different, counts_equal))
        print(f"{kind:7} {100 * share:9.5f} %  {different:7d} px  "
              f"{'' if counts_equal else 'count differs '}{name}", flush=True)
        if kind == "plain" and (different != 0 or not counts_equal):
            failures.append(f"{name}: {different} pixels differ ({node.stdout.strip()} against "
                            f"{cli.stdout.strip()})")
    for kind in ("plain", "plain^", "math"):
        chosen = [r for r in rows if r[1] == kind]
        if chosen:
            equal = sum(1 for r in chosen if r[3] == 0)
            mean = sum(r[2] for r in chosen) / len(chosen)
            print(f"{kind}: {equal} of {len(chosen)} scenes equal, mean share "
                  f"{100 * mean:.5f} %")
    return failures


def compare_numbers(args):
    outputs = []
    for command in (node_command(args.node_harness), [args.native_harness]):
        done = subprocess.run(command + ["numbers", args.numbers], capture_output=True,
                              text=True, env=node_environment(), check=False)
        if done.returncode != 0:
            return [f"numbers: {' '.join(command)} failed: {done.stderr.strip()}"]
        outputs.append(done.stdout.splitlines())
    node, native = outputs
    failures = [f"number {a.split(' ')[0]!r}: node {a!r}, native {b!r}"
                for a, b in zip(node, native) if a != b]
    if len(node) != len(native):
        failures.append(f"numbers: node printed {len(node)} lines, native {len(native)}")
    print(f"numbers: {len(native) - len(failures)} of {len(native)} read alike", flush=True)
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--node-harness", required=True, help="build-web/node-harness.js")
    parser.add_argument("--native-harness", help="build/tests/web/node_harness")
    parser.add_argument("--cli", help="build/src/cli/isoshade-cli")
    parser.add_argument("--gallery", default="gallery")
    parser.add_argument("--numbers", help="a number table, one text a line")
    parser.add_argument("--plain-only", action="store_true", help="only the plain scenes")
    parser.add_argument("--check", action="store_true", help="fail on a difference")
    parser.add_argument("scenes", nargs="*", help="scene file names in the gallery (all)")
    args = parser.parse_args()
    if not args.scenes and args.cli:
        args.scenes = sorted(n for n in os.listdir(args.gallery) if n.endswith(".toml"))

    started = time.monotonic()
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        if args.cli:
            failures += compare_scenes(args, scratch)
        if args.numbers and args.native_harness:
            failures += compare_numbers(args)
    print(f"compared in {time.monotonic() - started:.1f} s")
    for failure in failures:
        print("DIFFERS " + failure, file=sys.stderr)
    return 1 if args.check and failures else 0


if __name__ == "__main__":
    sys.exit(main())
