#!/usr/bin/python3
"""The engine under node against the native engine, picture by picture and
number by number.

Scenes: each scene file is drawn by the node harness (emscripten) and by
`isoshade-cli render --scene`; the script prints the share of equal pixels
per scene and whether the formula calls a function of the platform's math
library (sin, cos, tan, exp, ln, arctan, arcsin, arccos) or only
+ - * / ^ sqr sqrt abs on numbers ("plain"). A plain formula whose power
may have a fractional exponent reaches exp and ln through ^; it is marked
"plain^", and held to the plain scenes' rule all the same.

Numbers: the node harness and the native harness print what the program
makes of each line of a number table; the two outputs must be equal.

With --check the script fails on a plain or plain^ scene that is not
equal pixel for pixel (or draws another triangle count), and on any number
that reads differently. Uses Debian's Pillow.
"""

import argparse
import os
import random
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
    if native == pixels:
        return 1.0, 0
    different = sum(
        1 for i in range(0, 3 * total, 3) if pixels[i : i + 3] != native[i : i + 3]
    )
    return (total - different) / total, different


def compare_scenes(args, scratch):
    failures = []
    rows = []
    chosen = []
    for name in args.scenes:
        path = os.path.join(args.gallery, name)
        kind = kind_of(formula_of(path))
        if args.plain_only and kind == "math":
            continue
        chosen.append((name, path, kind, os.path.join(scratch, f"{len(chosen)}.ppm")))
    if not chosen:
        return failures
    # One node run draws every scene: node's start takes longer than most
    # pictures.
    pairs = [item for c in chosen for item in (c[1], c[3])]
    node = subprocess.run(node_command(args.node_harness) + ["scene"] + pairs,
                          capture_output=True, text=True, env=node_environment(), check=False)
    reports = node.stdout.splitlines()
    if len(reports) != len(chosen):
        return [f"node harness: {len(reports)} reports for {len(chosen)} scenes: "
                f"{node.stderr.strip()}"]
    cli_png = os.path.join(scratch, "cli.png")
    for (name, path, kind, node_ppm), report in zip(chosen, reports):
        cli = subprocess.run(
            [args.cli, "render", "--scene", path, "-o", cli_png],
            capture_output=True, text=True, check=False)
        if report.startswith("message") or cli.returncode != 0:
            failures.append(f"{name}: node {report}; cli {cli.stdout.strip()} "
                            f"{cli.stderr.strip()}")
            continue
        share, different = equal_share(node_ppm, cli_png)
        counts_equal = report.strip() == cli.stdout.strip()
        rows.append((name, kind, share, different, counts_equal))
        if not args.summary or different != 0 or not counts_equal:
            print(f"{kind:7} {100 * share:9.5f} %  {different:7d} px  "
                  f"{'' if counts_equal else 'count differs '}{name}", flush=True)
        if kind != "math" and (different != 0 or not counts_equal):
            failures.append(f"{name}: {different} pixels differ ({report.strip()} against "
                            f"{cli.stdout.strip()})")
    for kind in ("plain", "plain^", "math"):
        of_kind = [r for r in rows if r[1] == kind]
        if of_kind:
            equal = sum(1 for r in of_kind if r[3] == 0)
            mean = sum(r[2] for r in of_kind) / len(of_kind)
            print(f"{kind}: {equal} of {len(of_kind)} scenes equal, mean share "
                  f"{100 * mean:.5f} %")
    return failures


def random_numbers(path, count):
    """A table of `count` random panel texts (the same every run): 1 to 25
    digits, a point or not, an exponent or not, a sign or not."""
    rng = random.Random(22)
    lines = []
    for _ in range(count):
        digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 25)))
        point = rng.randint(0, len(digits))
        text = digits[:point] + "." + digits[point:] if rng.random() < 0.7 else digits
        if rng.random() < 0.5:
            text += f"e{rng.randint(-40, 40)}"
        if rng.random() < 0.3:
            text = "-" + text
        lines.append(text)
    with open(path, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


def compare_numbers(args, table):
    outputs = []
    for command in (node_command(args.node_harness), [args.native_harness]):
        done = subprocess.run(command + ["numbers", table], capture_output=True,
                              text=True, env=node_environment(), check=False)
        if done.returncode != 0:
            return [f"numbers: {' '.join(command)} failed: {done.stderr.strip()}"]
        outputs.append(done.stdout.splitlines())
    node, native = outputs
    # Each line: the text, then what became of it; a long text is cut short.
    failures = [f"number {b.split(' ')[0][:40]!r}: node {a.split(' ')[1:]}, "
                f"native {b.split(' ')[1:]}" + ("" if a.split(' ')[0] == b.split(' ')[0]
                                                 else " (the texts differ)")
                for a, b in zip(node, native) if a != b]
    if len(node) != len(native):
        failures.append(f"numbers: node printed {len(node)} lines, native {len(native)}")
    print(f"numbers ({os.path.basename(table)}): {len(native) - len(failures)} of "
          f"{len(native)} read alike", flush=True)
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--node-harness", required=True, help="build-web/node-harness.js")
    parser.add_argument("--native-harness", help="build/tests/web/node_harness")
    parser.add_argument("--cli", help="build/src/cli/isoshade-cli")
    parser.add_argument("--gallery", default="gallery")
    parser.add_argument("--numbers", action="append", default=[],
                        help="a number table, one text a line (may be given again)")
    parser.add_argument("--random-numbers", type=int, default=0, metavar="N",
                        help="also compare a table of N random texts")
    parser.add_argument("--plain-only", action="store_true",
                        help="only the scenes that name no math function")
    parser.add_argument("--check", action="store_true", help="fail on a difference")
    parser.add_argument("--summary", action="store_true",
                        help="print only the scenes that differ and the totals")
    parser.add_argument("scenes", nargs="*", help="scene file names in the gallery (all)")
    args = parser.parse_args()
    if not args.scenes and args.cli:
        args.scenes = sorted(n for n in os.listdir(args.gallery) if n.endswith(".toml"))

    started = time.monotonic()
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        if args.cli:
            failures += compare_scenes(args, scratch)
        tables = list(args.numbers)
        if args.random_numbers > 0:
            tables.append(os.path.join(scratch, "random.txt"))
            random_numbers(tables[-1], args.random_numbers)
        if args.native_harness:
            for table in tables:
                failures += compare_numbers(args, table)
    print(f"compared in {time.monotonic() - started:.1f} s")
    for failure in failures:
        print("DIFFERS " + failure, file=sys.stderr)
    return 1 if args.check and failures else 0


if __name__ == "__main__":
    sys.exit(main())
