#!/usr/bin/env python3
"""What each picture option costs the drawing: the draw stage of warm Start
runs (build/bench/bench_stage_times) with each option against the run without
it, at the given grid points. Rounds alternate the configurations, so a slow
spell of the machine does not fall on one alone; prints the median over the
rounds of each configuration's median draw time and its ratio to the plain
run of the same round.

    python3 bench/picture_options_ratios.py [--rounds 5] [--runs 21] [POINTS]
"""
import argparse
import json
import statistics
import subprocess
import sys
from pathlib import Path

CONFIGS = [
    ("none (500 x 500)", []),
    ("depth", ["--depth"]),
    ("two-sided + ambient 20", ["--two-sided", "--ambient", "20"]),
    ("smooth 2", ["--smooth", "2"]),
    ("size 1000", ["--size", "1000"]),
    ("depth + smooth 2", ["--depth", "--smooth", "2"]),
    ("everything: depth, two-sided, ambient 20, size 1000, smooth 2",
     ["--depth", "--two-sided", "--ambient", "20", "--size", "1000", "--smooth", "2"]),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--build", default="build")
    parser.add_argument("points", nargs="?", default="101")
    args = parser.parse_args()
    program = Path(args.build) / "bench" / "bench_stage_times"
    draws = {name: [] for name, _ in CONFIGS}
    ratios = {name: [] for name, _ in CONFIGS}
    for _ in range(args.rounds):
        plain = None
        for name, flags in CONFIGS:
            out = subprocess.run([str(program), "--runs", str(args.runs), *flags, args.points],
                                 check=True, capture_output=True, text=True).stdout
            draw = json.loads(out.splitlines()[0])["draw"]
            if plain is None:
                plain = draw
            draws[name].append(draw)
            ratios[name].append(draw / plain)
    print(f"points {args.points}, {args.rounds} rounds of {args.runs} runs")
    print("| options | draw ms (median) | ratio to none (median, range) |")
    print("|---|---|---|")
    for name, _ in CONFIGS:
        r = ratios[name]
        print(f"| {name} | {statistics.median(draws[name]):.2f} | "
              f"{statistics.median(r):.2f} ({min(r):.2f}–{max(r):.2f}) |")


if __name__ == "__main__":
    sys.exit(main())
