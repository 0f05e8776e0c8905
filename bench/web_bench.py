#!/usr/bin/python3
"""The browser page's speed beside the native program's, in one run.

Serves build-web/site on a free port of 127.0.0.1, drives Debian's
headless Chromium through chromedriver (Selenium), runs the native
figures (`isoshade-cli render --timings`, `bench_interaction` and
`bench_page_engine`) in the same run, then prints one table, medians and
best of several:

  start N         the default surface at N grid points, Start pressed:
                  engine    the worker's run (RunStartPipeline, one thread)
                            beside `render --timings`' total (headless)
                            and bench_page_engine's `start` (the same
                            calls natively, on two cores and on one)
                  canvas    from the click to the picture put on the
                            canvas, and to the next animation frame after
                            it, beside bench_interaction's `run` (the
                            desktop program's Start to its painted picture)
  drag 101        a left drag at 101 points, each move waited for: the
                  kept triangles drawn again at new angles
                  engine    the worker's frame (RunFramePipeline, one thread)
                            beside bench_page_engine's `frame` (two cores
                            and one) and bench_interaction's `draw-1` and
                            `draw-2` (the kept triangles alone, drawn on
                            one and two cores)
                  canvas    from the pointer move to the picture put on the
                            canvas, and to the next animation frame,
                            beside bench_interaction's `drag-frame`
  exact 1000      the default surface's exact view at 1000 x 1000, Start
                  pressed (long enough for the page's pauses, where a
                  Cancel is heard)
                  engine    the worker's run beside `render --exact
                            --timings`' total

Each figure carries the 1-minute load average read when it was taken:
others may build on this machine. Last, the page's download (HTML, CSS,
JS, WASM) raw and gzip-compressed.

    /usr/bin/python3 bench/web_bench.py [--site build-web/site]
        [--cli build/src/cli/isoshade-cli]
        [--bench build/bench/bench_interaction]
        [--engine build/bench/bench_page_engine] [--repeats 15]
"""
import argparse
import gzip
import os
import statistics
import subprocess
import sys
from pathlib import Path

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

# The page served and opened as its tests open it.
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "web"))
import browser  # noqa: E402


def load():
    return float(Path("/proc/loadavg").read_text().split()[0])


def wait_for(condition, what):
    return browser.wait_for(condition, what, poll=0.01)


class Figure:
    """Samples of one measurement (ms) and the load average around them."""

    def __init__(self, samples, loads):
        self.samples = list(samples)
        self.load = max(loads)

    def text(self):
        if not self.samples:
            return "-"
        return f"{statistics.median(self.samples):7.2f} / {min(self.samples):7.2f}"


# Installed once per page: the times (performance.now()) of the pointer
# moves and of each picture put on the canvas (page.js raises
# data-runs right after putImageData), and of the animation frame after it.
PROBE = """
if (!window.benchProbe) {
  const probe = window.benchProbe = { moves: [], pictures: [], frames: [] };
  window.addEventListener('pointermove', () => probe.moves.push(performance.now()), true);
  new MutationObserver(() => {
    probe.pictures.push(performance.now());
    requestAnimationFrame(() => probe.frames.push(performance.now()));
  }).observe(document.body, { attributes: true, attributeFilter: ['data-runs'] });
}
const probe = window.benchProbe;
probe.moves.length = 0; probe.pictures.length = 0; probe.frames.length = 0;
"""

# Presses Start and answers, once the picture is on the canvas and one
# animation frame has passed: [click to canvas, click to frame, engine ms].
START = PROBE + """
const done = arguments[arguments.length - 1];
const runs = Number(document.body.dataset.runs || '0');
const clicked = performance.now();
document.getElementById('Start_Button').click();
(function check() {
  if (Number(document.body.dataset.runs) > runs && probe.frames.length > 0
      && document.body.dataset.state === 'drawn') {
    done([probe.pictures[0] - clicked, probe.frames[0] - clicked,
          Number(document.body.dataset.milliseconds)]);
  } else {
    setTimeout(check, 1);
  }
})();
"""


class Page:
    def __init__(self, site):
        self.server, url = browser.serve(site)
        self.driver = browser.chromium()
        self.driver.get(url)
        wait_for(lambda: self.runs() >= 1 and self.state() == "drawn",
                 "the default surface drawn on opening")

    def close(self):
        self.driver.quit()
        self.server.shutdown()

    def runs(self):
        return int(self.driver.execute_script("return document.body.dataset.runs || '0'"))

    def state(self):
        return self.driver.execute_script("return document.body.dataset.state")

    def set_points(self, points):
        self.set_field("EditNodalPoints", points)

    def set_field(self, name, text):
        element = self.driver.find_element(By.ID, name)
        element.clear()
        element.send_keys(text)

    def start(self):
        return self.driver.execute_async_script(START)

    def drag(self, repeats):
        """Press, then `repeats` moves, each waited for until its picture
        is on the canvas: [(move to canvas, move to frame, engine ms)]."""
        canvas = self.driver.find_element(By.ID, "picture")
        # duration=0: one pointer move per step, not an interpolated glide.
        ActionChains(self.driver, duration=0).move_to_element(canvas).click_and_hold() \
            .move_by_offset(12, 0).perform()
        wait_for(lambda: self.state() == "drawn", "the drag's first frame")
        frames = []
        for i in range(repeats + 1):
            self.driver.execute_script(PROBE)
            runs = self.runs()
            ActionChains(self.driver, duration=0).move_by_offset(3, 1 if i % 2 else -1).perform()
            wait_for(lambda: self.runs() > runs and self.state() == "drawn"
                     and self.driver.execute_script("return window.benchProbe.frames.length"),
                     "a drag frame")
            moves, pictures, frames_at, engine = self.driver.execute_script(
                "const p = window.benchProbe; return [p.moves, p.pictures, p.frames,"
                " Number(document.body.dataset.milliseconds)]")
            frames.append((pictures[0] - moves[0], frames_at[0] - moves[0], engine))
        ActionChains(self.driver, duration=0).release().perform()
        wait_for(lambda: self.state() == "drawn", "the drag's end")
        return frames[1:]  # the first after the press may build the surface


EXACT_SIZE = "1000"


def web_figures(site, repeats):
    page = Page(site)
    figures = {}
    try:
        for points in ("25", "101"):
            page.set_points(points)
            page.start()  # the first run at these points warms the page
            loads, samples = [load()], []
            for _ in range(repeats):
                samples.append(page.start())
            loads.append(load())
            figures[f"start {points} engine"] = Figure([s[2] for s in samples], loads)
            figures[f"start {points} canvas"] = Figure([s[0] for s in samples], loads)
            figures[f"start {points} frame"] = Figure([s[1] for s in samples], loads)
        loads = [load()]
        frames = page.drag(repeats)
        loads.append(load())
        figures["drag 101 engine"] = Figure([f[2] for f in frames], loads)
        figures["drag 101 canvas"] = Figure([f[0] for f in frames], loads)
        figures["drag 101 frame"] = Figure([f[1] for f in frames], loads)
        page.set_field("EditSize", EXACT_SIZE)
        page.driver.find_element(By.ID, "ExactCheck").click()  # drawn at once
        wait_for(lambda: page.state() == "drawn", "the exact picture")
        loads, samples = [load()], []
        for _ in range(max(3, repeats // 3)):
            samples.append(page.start())
        loads.append(load())
        figures[f"exact {EXACT_SIZE} engine"] = Figure([s[2] for s in samples], loads)
    finally:
        page.close()
    return figures


def cli_figures(cli, repeats):
    """`render --timings` of the default surface: the headless run's total."""
    figures = {}
    output = f"/tmp/web_bench_{os.getpid()}.png"
    try:
        for points in ("25", "101"):
            loads, samples = [load()], []
            for _ in range(repeats):
                done = subprocess.run([cli, "render", "-o", output, f"--points={points}",
                                       "--timings"], capture_output=True, text=True, check=True)
                samples += [float(line.split()[2]) for line in done.stdout.splitlines()
                            if line.startswith("time total")]
            loads.append(load())
            figures[f"start {points} engine"] = Figure(samples, loads)
        loads, samples = [load()], []
        for _ in range(max(3, repeats // 3)):
            done = subprocess.run([cli, "render", "-o", output, "--exact", "--size", EXACT_SIZE,
                                   "--timings"], capture_output=True, text=True, check=True)
            samples += [float(line.split()[2]) for line in done.stdout.splitlines()
                        if line.startswith("time total")]
        loads.append(load())
        figures[f"exact {EXACT_SIZE} engine"] = Figure(samples, loads)
    finally:
        if os.path.exists(output):
            os.remove(output)
    return figures


def native_figures(command, runs=3, prefix=()):
    """A native bench printing "<name> <points> <ms> [<best ms>]", `runs`
    times: every figure it prints, over all runs."""
    lines = {}
    loads = [load()]
    for _ in range(runs):
        done = subprocess.run(list(prefix) + command, capture_output=True, text=True,
                              check=True, env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
        for line in done.stdout.splitlines():
            name, points, *values = line.split()
            lines.setdefault((name, points), []).extend(float(v) for v in values)
    loads.append(load())
    return {key: Figure(values, loads) for key, values in lines.items()}


def download_sizes(site):
    total_raw = total_gzip = 0
    rows = []
    for path in sorted(Path(site).iterdir()):
        if path.suffix not in (".html", ".css", ".js", ".wasm"):
            continue
        data = path.read_bytes()
        packed = len(gzip.compress(data, compresslevel=9))
        rows.append((path.name, len(data), packed))
        total_raw += len(data)
        total_gzip += packed
    return rows, total_raw, total_gzip


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", default="build-web/site")
    parser.add_argument("--cli", default="build/src/cli/isoshade-cli")
    parser.add_argument("--bench", default="build/bench/bench_interaction")
    parser.add_argument("--engine", default="build/bench/bench_page_engine")
    parser.add_argument("--repeats", type=int, default=15)
    args = parser.parse_args()

    web = web_figures(args.site, args.repeats)
    cli = cli_figures(args.cli, args.repeats)
    gui = native_figures([args.bench, str(args.repeats)])
    engine = native_figures([args.engine, str(args.repeats)])
    engine_one = native_figures([args.engine, str(args.repeats)], prefix=["taskset", "-c", "0"])

    print(f"{'ms, median / best':<28} {'web':>17} {'load':>5}   {'native':>17} {'load':>5}  "
          f"{'native figure':<30} web/native")

    def rows(what, web_key, natives):
        w = web.get(web_key)
        for i, (native, name) in enumerate(natives):
            ratio = ""
            if native and native.samples:
                ratio = f"{statistics.median(w.samples) / statistics.median(native.samples):5.2f} x"
            print(f"{what if i == 0 else '':<28} {w.text() if i == 0 else '':>17} "
                  f"{w.load if i == 0 else '':>5}   {native.text() if native else '-':>17} "
                  f"{native.load if native else '':>5}  {name:<30} {ratio}")

    for points in ("25", "101"):
        rows(f"start {points}: engine", f"start {points} engine", [
            (cli.get(f"start {points} engine"), "render --timings total"),
            (engine.get(("start", points)), "bench_page_engine start"),
            (engine_one.get(("start", points)), "  the same on one core")])
        rows(f"start {points}: click to canvas", f"start {points} canvas",
             [(gui.get(("run", points)), "bench_interaction run")])
        rows(f"start {points}: click to frame", f"start {points} frame", [(None, "")])
    rows("drag 101: engine", "drag 101 engine", [
        (engine.get(("frame", "101")), "bench_page_engine frame"),
        (engine_one.get(("frame", "101")), "  the same on one core"),
        (gui.get(("draw-1", "101")), "bench_interaction draw-1"),
        (gui.get(("draw-2", "101")), "bench_interaction draw-2")])
    rows("drag 101: move to canvas", "drag 101 canvas",
         [(gui.get(("drag-frame", "101")), "bench_interaction drag-frame")])
    rows("drag 101: move to frame", "drag 101 frame", [(None, "")])
    rows(f"exact {EXACT_SIZE}: engine", f"exact {EXACT_SIZE} engine",
         [(cli.get(f"exact {EXACT_SIZE} engine"), "render --exact --timings total")])
    print("(bench_interaction: the median and best of its medians over 3 runs; "
          "bench_page_engine: of all its samples over 3 runs)")

    rows, raw, packed = download_sizes(args.site)
    print()
    print(f"{'download':<16} {'raw':>9} {'gzip -9':>9}")
    for name, size, size_gzip in rows:
        print(f"{name:<16} {size:>9} {size_gzip:>9}")
    print(f"{'total':<16} {raw:>9} {packed:>9}")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
