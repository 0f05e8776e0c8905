#!/usr/bin/python3
"""isoshade against the libraries a user would reach for, side by side.

Runs, on the same formula (the panel's default) and the same lattice (the
default box -1.1..1.1, the sample coordinates accumulated exactly as
isoshade's sampling does), at 25, 51 and 101 points per axis:

  * numpy: the formula evaluated over the lattice by broadcasting (float64),
    as an expression and term by term into buffers made once (the faster of
    the two is the anchor, and the chain uses it);
  * VTK vtkFlyingEdges3D with normals, one thread;
  * scikit-image marching_cubes (with its normals);
  * the chain numpy -> VTK flying edges -> VTK render of the triangles into a
    500 x 500 offscreen window (Mesa software rendering, two threads), read
    back as pixels;
  * isoshade: warm runs of the Start command in one process
    (build/bench/bench_stage_times) and cold runs of
    `isoshade-cli render --timings`, one process each;
  * optionally the desktop program's window against the headless run
    (build/tests/gui/gui_window_timing, when it was built).

Prints a table of medians and the ratios of isoshade to each anchor, and the
targets met or missed. It installs nothing: it expects Debian's
python3-numpy, python3-skimage, python3-vtk9 and python3-matplotlib
(`scripts/setup --bench`). Without a display it runs itself again under
xvfb-run, which the VTK window needs.

  /usr/bin/python3 bench/compare.py [--build build] [--repeats 15]
      [--points 25 51 101] [--plot docs/benchmarks.png] [--json out.json]

With --fine it measures the streamed export instead (`isoshade-cli mesh
--resolution N --stats` to binary STL, one process per run) at 201, 401,
1001 and 2001 points per axis: time, peak memory and evaluations, against
the chain numpy (the formula in place over the whole float64 lattice) ->
VTK flying edges on two threads -> VTK's binary STL writer, run in a
process of its own, at the sizes whose lattice fits in memory.

  /usr/bin/python3 bench/compare.py --fine [--fine-points 201 401 1001 2001]
      [--plot docs/benchmarks-fine.png] [--json fine.json]
"""

import argparse
import json
import math
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# Mesa's software rasteriser: two threads, as many as the machine has cores.
os.environ.setdefault("LP_NUM_THREADS", "2")

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The panel's bound 1.1 after its narrowing to a 6-byte real, as a double.
BOUND = 1.1000000000003638
ALFA, BETA, DISTANCE = 60.0, 25.0, 15.0  # the panel's eye


def lattice(points):
    """The sample coordinates along one axis of the default box: the step
    is the range over points - 1, and each coordinate is the previous one
    plus the step, taken while it does not exceed the bound."""
    step = (BOUND - -BOUND) / (points - 1)
    coordinates = []
    c = -BOUND
    while True:
        coordinates.append(c)
        c = c + step
        if not c <= BOUND or len(coordinates) > 101:
            break
    return coordinates, step


def median_ms(function, repeats):
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        function()
        times.append((time.perf_counter() - start) * 1000.0)
    return statistics.median(times)


class Anchors:
    def __init__(self, repeats):
        import numpy
        import vtk
        from vtk.util import numpy_support
        from skimage import measure

        self.np = numpy
        self.vtk = vtk
        self.numpy_support = numpy_support
        self.measure = measure
        self.repeats = repeats
        self._window = None

    def axes(self, points):
        c, step = lattice(points)
        a = self.np.array(c, dtype=self.np.float64)
        # F[z, y, x] with x fastest: the point order of a VTK image.
        return a.reshape(1, 1, -1), a.reshape(1, -1, 1), a.reshape(-1, 1, 1), step, len(c)

    @staticmethod
    def formula(x, y, z):
        return -5 * (x**2 * y + x**2 * z + y**2 * x + y**2 * z + z**2 * x + z**2 * y) + 2 * (
            x * y + x * z + y * z)

    def formula_in_place(self, x, y, z, buffers):
        """The same formula, term by term in the same order, into buffers
        made once: no fresh memory per evaluation (which the expression
        above pays for in every temporary), the best numpy can do here."""
        np = self.np
        acc, t3, t2 = buffers
        x2, y2, z2 = x * x, y * y, z * z
        np.multiply(x2, y, out=t2)
        np.multiply(x2, z, out=acc)
        np.add(t2, acc, out=acc)
        np.multiply(y2, x, out=t2)
        np.add(acc, t2, out=acc)
        np.multiply(y2, z, out=t3)
        np.add(acc, t3, out=acc)
        np.multiply(z2, x, out=t3)
        np.add(acc, t3, out=acc)
        np.multiply(z2, y, out=t3)
        np.add(acc, t3, out=acc)
        np.multiply(acc, -5.0, out=acc)
        np.multiply(x, y, out=t2)
        np.multiply(x, z, out=t3)
        np.add(t2, t3, out=t3)
        np.add(t3, y * z, out=t3)
        np.multiply(t3, 2.0, out=t3)
        np.add(acc, t3, out=acc)
        return acc

    def buffers(self, n):
        np = self.np
        return np.empty((n, n, n)), np.empty((n, n, n)), np.empty((1, n, n))

    def image(self, f, n, step):
        image = self.vtk.vtkImageData()
        image.SetDimensions(n, n, n)
        image.SetSpacing(step, step, step)
        image.SetOrigin(-BOUND, -BOUND, -BOUND)
        scalars = self.numpy_support.numpy_to_vtk(f.ravel(), deep=False)
        scalars.SetName("F")
        image.GetPointData().SetScalars(scalars)
        image._keep = f  # the VTK array borrows numpy's memory
        return image

    def flying_edges(self):
        fe = self.vtk.vtkFlyingEdges3D()
        fe.SetValue(0, 0.0)
        fe.ComputeNormalsOn()
        fe.ComputeGradientsOff()
        fe.ComputeScalarsOff()
        return fe

    def run(self, points):
        vtk = self.vtk
        x, y, z, step, n = self.axes(points)
        result = {"points": points, "per_axis": n}

        result["numpy_broadcast"] = median_ms(lambda: self.formula(x, y, z), self.repeats)
        buffers = self.buffers(n)
        result["numpy_in_place"] = median_ms(lambda: self.formula_in_place(x, y, z, buffers),
                                             self.repeats)
        f = self.formula(x, y, z)
        assert self.np.array_equal(f, self.formula_in_place(x, y, z, buffers))
        result["numpy_eval"] = min(result["numpy_broadcast"], result["numpy_in_place"])

        vtk.vtkSMPTools.Initialize(1)
        fe = self.flying_edges()
        fe.SetInputData(self.image(f, n, step))
        fe.Update()
        result["vtk_triangles"] = fe.GetOutput().GetNumberOfCells()

        def extract():
            fe.Modified()
            fe.Update()

        result["vtk_flying_edges_1t"] = median_ms(extract, self.repeats)

        mc = lambda: self.measure.marching_cubes(f, 0.0, spacing=(step, step, step))
        result["skimage_triangles"] = len(mc()[1])
        result["skimage_marching_cubes"] = median_ms(mc, self.repeats)

        vtk.vtkSMPTools.Initialize(2)
        result["chain"] = median_ms(self.chain_run(x, y, z, step, n), self.repeats)
        return result

    def window(self):
        vtk = self.vtk
        if self._window is None:
            fe = self.flying_edges()
            mapper = vtk.vtkPolyDataMapper()
            mapper.SetInputConnection(fe.GetOutputPort())
            mapper.ScalarVisibilityOff()
            actor = vtk.vtkActor()
            actor.SetMapper(mapper)
            actor.GetProperty().SetColor(10 / 255, 150 / 255, 255 / 255)
            renderer = vtk.vtkRenderer()
            renderer.AddActor(actor)
            renderer.SetBackground(1.0, 1.0, 230 / 255)
            a, b = math.radians(ALFA), math.radians(BETA)
            camera = renderer.GetActiveCamera()
            camera.SetPosition(DISTANCE * math.cos(a) * math.cos(b),
                               DISTANCE * math.sin(a) * math.cos(b), DISTANCE * math.sin(b))
            camera.SetFocalPoint(0, 0, 0)
            camera.SetViewUp(0, 0, 1)
            camera.SetViewAngle(2 * math.degrees(math.atan(1.5 / DISTANCE)))
            render_window = vtk.vtkRenderWindow()
            render_window.SetOffScreenRendering(1)
            render_window.SetSize(500, 500)
            render_window.AddRenderer(renderer)
            grab = vtk.vtkWindowToImageFilter()
            grab.SetInput(render_window)
            grab.ReadFrontBufferOff()
            grab.ShouldRerenderOff()  # the picture is rendered just before
            self._window = (fe, render_window, grab)
        return self._window

    def chain_run(self, x, y, z, step, n):
        fe, render_window, grab = self.window()
        buffers = self.buffers(n)

        def once():
            f = self.formula_in_place(x, y, z, buffers)  # the faster numpy
            fe.SetInputData(self.image(f, n, step))
            render_window.Render()  # runs the flying edges and draws
            grab.Modified()
            grab.Update()  # the finished picture, read back

        once()  # shaders compiled, buffers made
        return once

    def render_info(self):
        fe, render_window, grab = self.window()
        lines = render_window.ReportCapabilities().splitlines()
        wanted = ("OpenGL renderer string", "OpenGL version string")
        return [line.strip() for line in lines if line.strip().startswith(wanted)]


def run_ours_warm(build, points, repeats):
    tool = os.path.join(build, "bench", "bench_stage_times")
    out = subprocess.run([tool, "--runs", str(repeats)] + [str(p) for p in points],
                         check=True, capture_output=True, text=True).stdout
    return {r["points"]: r for r in (json.loads(line) for line in out.splitlines() if line)}


def run_ours_cli(build, points, repeats):
    tool = os.path.join(build, "src", "cli", "isoshade-cli")
    stages = ("read", "compile", "sample", "extract", "draw", "total")
    results = {}
    with tempfile.TemporaryDirectory() as folder:
        picture = os.path.join(folder, "picture.png")
        for p in points:
            samples = {s: [] for s in stages}
            for _ in range(repeats):
                out = subprocess.run(
                    [tool, "render", "--timings", "--points", str(p), "-o", picture],
                    check=True, capture_output=True, text=True).stdout
                for name, value in re.findall(r"^time (\w+) ([0-9.]+) ms$", out, re.M):
                    samples[name].append(float(value))
                triangles = int(re.search(r"^triangles (\d+)$", out, re.M).group(1))
            results[p] = {s: statistics.median(v) for s, v in samples.items()}
            results[p]["triangles"] = triangles
    return results


def run_gui(build):
    tool = os.path.join(build, "tests", "gui", "gui_window_timing")
    if not os.path.exists(tool):
        return None
    out = subprocess.run([tool], capture_output=True, text=True, timeout=600).stdout
    rows = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 7 and parts[0].isdigit():
            rows[int(parts[0])] = {"headless": float(parts[2]), "window": float(parts[3]),
                                   "ratio": float(parts[4])}
    return rows


def merge_rounds(rounds):
    """{points: {name: value}} per round -> the median of each number."""
    merged = {}
    for p in rounds[0]:
        merged[p] = {}
        for name, value in rounds[0][p].items():
            if isinstance(value, (int, float)) and not isinstance(value, bool):
                merged[p][name] = statistics.median(r[p][name] for r in rounds)
            else:
                merged[p][name] = value
    return merged


def machine():
    model = "unknown"
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return {"nproc": os.cpu_count(), "cpu": model, "system": platform.platform()}


def table(anchors, warm, cli, gui):
    lines = []
    head = ("| points | ours sample | numpy | ratio | ours extract | VTK FE 1 thr | ratio "
            "| skimage MC | ratio | ours total | ours CLI total | chain | ratio | ratio (CLI) |")
    lines.append(head)
    lines.append("|" + "---|" * (head.count("|") - 1))
    for p in sorted(anchors):
        a, w, c = anchors[p], warm[p], cli[p]
        lines.append(
            f"| {p} ({a['per_axis']}) | {w['sample']:.2f} | {a['numpy_eval']:.2f} "
            f"| {w['sample'] / a['numpy_eval']:.2f} | {w['extract']:.2f} "
            f"| {a['vtk_flying_edges_1t']:.2f} | {w['extract'] / a['vtk_flying_edges_1t']:.2f} "
            f"| {a['skimage_marching_cubes']:.2f} "
            f"| {w['extract'] / a['skimage_marching_cubes']:.2f} | {w['total']:.2f} "
            f"| {c['total']:.2f} | {a['chain']:.2f} | {w['total'] / a['chain']:.2f} "
            f"| {c['total'] / a['chain']:.2f} |")
    lines.append("")
    lines.append("numpy: the faster of broadcasting the expression (fresh temporaries) and the "
                 "same terms into buffers made once:")
    lines.append("")
    lines.append("| points | numpy broadcast | numpy in place |")
    lines.append("|---|---|---|")
    for p in sorted(anchors):
        a = anchors[p]
        lines.append(f"| {p} | {a['numpy_broadcast']:.2f} | {a['numpy_in_place']:.2f} |")
    lines.append("")
    lines.append("| points | triangles (ours) | triangles (VTK) | triangles (skimage) "
                 "| ours read | compile | sample | extract | draw | total | allocations per run |")
    lines.append("|---|---|---|---|---|---|---|---|---|---|---|")
    for p in sorted(anchors):
        a, w = anchors[p], warm[p]
        lines.append(
            f"| {p} | {w['triangles']} | {a['vtk_triangles']} | {a['skimage_triangles']} "
            f"| {w['read']:.2f} | {w['compile']:.3f} | {w['sample']:.2f} | {w['extract']:.2f} "
            f"| {w['draw']:.2f} | {w['total']:.2f} | {w['allocations_per_run']:.0f} |")
    if gui:
        lines.append("")
        lines.append("| points | headless (ms) | desktop window (ms) | ratio |")
        lines.append("|---|---|---|---|")
        for p in sorted(gui):
            g = gui[p]
            lines.append(f"| {p} | {g['headless']:.1f} | {g['window']:.1f} | {g['ratio']:.2f} |")
    return "\n".join(lines)


def targets(anchors, warm, gui):
    out = []
    big = max(anchors)

    def verdict(ok):
        return "met" if ok else "NOT met"

    r1 = warm[big]["sample"] / anchors[big]["numpy_eval"]
    out.append(f"1. sampling at {big}: {r1:.2f}x numpy (target <= 1.0): {verdict(r1 <= 1.0)}")
    r2 = warm[big]["extract"] / anchors[big]["vtk_flying_edges_1t"]
    out.append(f"2. extraction at {big}: {r2:.2f}x VTK flying edges, one thread "
               f"(target <= 1.0): {verdict(r2 <= 1.0)}")
    r3 = warm[big]["total"] / anchors[big]["chain"]
    out.append(f"3. formula to picture at {big}: {r3:.2f}x numpy -> VTK -> render "
               f"(target <= 0.5): {verdict(r3 <= 0.5)}")
    if 25 in warm:
        t4 = warm[25]["total"]
        out.append(f"4. default 25-point run: {t4:.2f} ms (target < 2 ms): {verdict(t4 < 2.0)}")
    if gui:
        worst = max(g["ratio"] for g in gui.values())
        out.append(f"4. desktop window against headless: at most {worst:.2f}x "
                   f"(target <= 1.5): {verdict(worst <= 1.5)}")
    else:
        out.append("4. desktop window against headless: not measured (no gui_window_timing)")
    allocs = max(w["allocations_per_run"] for w in warm.values())
    out.append(f"5. heap allocations per warm run: {allocs:.0f} (target 0): {verdict(allocs == 0)}")
    return "\n".join(out)


def plot(path, anchors, warm, cli):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    points = sorted(anchors)
    fig, (left, right) = plt.subplots(1, 2, figsize=(12, 5))
    series = [
        (left, "isoshade sample", [warm[p]["sample"] for p in points], "C0", "-o"),
        (left, "numpy broadcast", [anchors[p]["numpy_broadcast"] for p in points], "C0", "--s"),
        (left, "numpy in place", [anchors[p]["numpy_in_place"] for p in points], "C0", ":^"),
        (left, "isoshade extract", [warm[p]["extract"] for p in points], "C1", "-o"),
        (left, "VTK flying edges (1 thread)", [anchors[p]["vtk_flying_edges_1t"] for p in points],
         "C1", "--s"),
        (left, "skimage marching_cubes", [anchors[p]["skimage_marching_cubes"] for p in points],
         "C1", ":^"),
        (left, "isoshade draw", [warm[p]["draw"] for p in points], "C2", "-o"),
        (right, "isoshade total (warm)", [warm[p]["total"] for p in points], "C3", "-o"),
        (right, "isoshade-cli total (cold process)", [cli[p]["total"] for p in points], "C3",
         ":o"),
        (right, "numpy -> VTK FE -> VTK render 500x500", [anchors[p]["chain"] for p in points],
         "C4", "--s"),
    ]
    for axis, label, values, colour, style in series:
        axis.plot(points, values, style, color=colour, label=label)
    for axis, title in ((left, "stages"), (right, "formula to finished 500x500 picture")):
        axis.set_xlabel("grid points per axis")
        axis.set_ylabel("median time (ms)")
        axis.set_yscale("log")
        axis.set_xticks(points)
        axis.set_title(title)
        axis.grid(True, which="both", alpha=0.3)
        axis.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=100)



# The chain a user would write for a fine mesh, run in a child process so
# that its peak memory is its own. Prints one JSON line.
FINE_ANCHOR = r"""
import json, resource, sys, time
import numpy as np
import vtk
from vtk.util import numpy_support
n, step, bound, path = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
vtk.vtkSMPTools.Initialize(2)
c = np.empty(n)
v = -bound
for i in range(n):
    c[i] = v
    v = v + step
x, y, z = c.reshape(1, 1, -1), c.reshape(1, -1, 1), c.reshape(-1, 1, 1)
start = time.perf_counter()
acc = np.empty((n, n, n)); t3 = np.empty((n, n, n)); t2 = np.empty((1, n, n))
x2, y2, z2 = x * x, y * y, z * z
np.multiply(x2, y, out=t2); np.multiply(x2, z, out=acc); np.add(t2, acc, out=acc)
np.multiply(y2, x, out=t2); np.add(acc, t2, out=acc)
np.multiply(y2, z, out=t3); np.add(acc, t3, out=acc)
np.multiply(z2, x, out=t3); np.add(acc, t3, out=acc)
np.multiply(z2, y, out=t3); np.add(acc, t3, out=acc)
np.multiply(acc, -5.0, out=acc)
np.multiply(x, y, out=t2); np.multiply(x, z, out=t3); np.add(t2, t3, out=t3)
np.add(t3, y * z, out=t3); np.multiply(t3, 2.0, out=t3); np.add(acc, t3, out=acc)
del t3
evaluated = time.perf_counter()
image = vtk.vtkImageData()
image.SetDimensions(n, n, n)
image.SetSpacing(step, step, step)
image.SetOrigin(-bound, -bound, -bound)
image.GetPointData().SetScalars(numpy_support.numpy_to_vtk(acc.ravel(), deep=False))
edges = vtk.vtkFlyingEdges3D()
edges.SetInputData(image)
edges.SetValue(0, 0.0)
edges.ComputeNormalsOn()
edges.Update()
extracted = time.perf_counter()
writer = vtk.vtkSTLWriter()
writer.SetFileTypeToBinary()
writer.SetFileName(path)
writer.SetInputConnection(edges.GetOutputPort())
writer.Write()
written = time.perf_counter()
print(json.dumps({"numpy": (evaluated - start) * 1000, "flying_edges": (extracted - evaluated) * 1000,
                  "stl": (written - extracted) * 1000, "chain": (written - start) * 1000,
                  "triangles": edges.GetOutput().GetNumberOfCells(),
                  "peak_mb": resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024}))
"""


def available_mb():
    with open("/proc/meminfo") as info:
        for line in info:
            if line.startswith("MemAvailable:"):
                return int(line.split()[1]) / 1024
    return 0


def child_cpu_ms():
    """User and system time of every finished child process so far: on a
    busy machine a fairer yardstick than the wall clock."""
    import resource
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (usage.ru_utime + usage.ru_stime) * 1000


def run_fine(build, points_list, repeats):
    tool = os.path.join(build, "src", "cli", "isoshade-cli")
    results = {}
    with tempfile.TemporaryDirectory(dir=build) as folder:
        mesh = os.path.join(folder, "fine.stl")
        for n in points_list:
            runs = repeats if n <= 401 else 1
            row = {"lattice": n ** 3}
            times = []
            cpu = []
            for _ in range(runs):
                before = child_cpu_ms()
                start = time.perf_counter()
                out = subprocess.run([tool, "mesh", "--resolution", str(n), "--stats", "-o", mesh],
                                     check=True, capture_output=True, text=True).stdout
                times.append((time.perf_counter() - start) * 1000)
                cpu.append(child_cpu_ms() - before)
                stats = dict(re.findall(r"^([a-z ]+?) (\d+)(?: MB)?$", out, re.M))
            row["ours_ms"] = statistics.median(times)
            row["ours_cpu_ms"] = statistics.median(cpu)
            row["ours_peak_mb"] = int(stats["peak memory"])
            row["evaluations"] = int(stats["evaluations"])
            row["triangles"] = int(stats["triangles"])
            row["file_mb"] = os.path.getsize(mesh) / 1e6
            os.remove(mesh)
            # The chain holds two float64 lattices, the surface and its
            # normals; run it only where that fits with room to spare.
            need_mb = 2.5 * n ** 3 * 8 / 2**20
            row["anchor_need_mb"] = need_mb
            if need_mb < 0.6 * available_mb():
                step = (BOUND - -BOUND) / (n - 1)
                chains = []
                for _ in range(runs):
                    before = child_cpu_ms()
                    out = subprocess.run([sys.executable, "-c", FINE_ANCHOR, str(n), repr(step),
                                          repr(BOUND), mesh], check=True, capture_output=True,
                                         text=True).stdout
                    chains.append(json.loads(out.strip().splitlines()[-1]))
                    chains[-1]["cpu_ms"] = child_cpu_ms() - before
                    os.remove(mesh)
                best = sorted(chains, key=lambda c: c["chain"])[len(chains) // 2]
                row["anchor"] = best
            results[n] = row
    return results


def fine_table(results):
    lines = ["| points | lattice | evaluations | share | triangles | ours (ms) | ours CPU (ms) "
             "| ours peak (MB) | numpy (ms) | VTK FE 2 thr (ms) | VTK STL (ms) | chain (ms) "
             "| chain CPU (ms) | chain peak (MB) | ours / chain | CPU ratio |",
             "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for n in sorted(results):
        r = results[n]
        a = r.get("anchor")
        chain = (f"{a['numpy']:.0f} | {a['flying_edges']:.0f} | {a['stl']:.0f} | "
                 f"{a['chain']:.0f} | {a['cpu_ms']:.0f} | {a['peak_mb']:.0f} "
                 f"| {r['ours_ms'] / a['chain']:.2f} | {r['ours_cpu_ms'] / a['cpu_ms']:.2f}"
                 if a else
                 f"— | — | — | does not fit (~{r['anchor_need_mb'] / 1024:.0f} GB) | — | — | — | —")
        lines.append(f"| {n} | {r['lattice']:,} | {r['evaluations']:,} "
                     f"| {100 * r['evaluations'] / r['lattice']:.1f} % | {r['triangles']:,} "
                     f"| {r['ours_ms']:.0f} | {r['ours_cpu_ms']:.0f} | {r['ours_peak_mb']} "
                     f"| {chain} |")
    return "\n".join(lines)


def fine_targets(results):
    out = []

    def verdict(ok):
        return "met" if ok else "NOT met"

    if 401 in results and results[401].get("anchor"):
        r = results[401]["ours_ms"] / results[401]["anchor"]["chain"]
        c = results[401]["ours_cpu_ms"] / results[401]["anchor"]["cpu_ms"]
        out.append(f"1. 401 points: {r:.2f}x numpy -> VTK FE (2 threads) -> VTK STL "
                   f"(target <= 0.2): {verdict(r <= 0.2)}; in CPU time {c:.2f}x")
    if 1001 in results:
        r = results[1001]
        share = r["evaluations"] / r["lattice"]
        out.append(f"2. 1001 points: peak {r['ours_peak_mb']} MB (target <= 256): "
                   f"{verdict(r['ours_peak_mb'] <= 256)}; evaluations {100 * share:.1f} % of "
                   f"the lattice (target <= 20 %): {verdict(share <= 0.2)}; "
                   f"{r['ours_ms'] / 1000:.1f} s")
    if 2001 in results:
        r = results[2001]
        out.append(f"3. 2001 points: ran to the end, peak {r['ours_peak_mb']} MB (target < 2048): "
                   f"{verdict(r['ours_peak_mb'] < 2048)}; {r['ours_ms'] / 1000:.1f} s")
    return "\n".join(out)


def fine_plot(path, results):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    points = sorted(results)
    fig, (left, right) = plt.subplots(1, 2, figsize=(12, 5))
    left.plot(points, [results[n]["ours_ms"] / 1000 for n in points], "-o", color="C3",
              label="isoshade-cli mesh --resolution (to STL)")
    anchored = [n for n in points if results[n].get("anchor")]
    left.plot(anchored, [results[n]["anchor"]["chain"] / 1000 for n in anchored], "--s",
              color="C4", label="numpy -> VTK flying edges (2 thr) -> VTK STL")
    right.plot(points, [results[n]["ours_peak_mb"] for n in points], "-o", color="C3",
               label="isoshade peak memory")
    right.plot(anchored, [results[n]["anchor"]["peak_mb"] for n in anchored], "--s", color="C4",
               label="chain peak memory")
    right.plot(points, [results[n]["lattice"] * 8 / 2**20 for n in points], ":", color="grey",
               label="the lattice in float64")
    for axis, title, unit in ((left, "time", "seconds"), (right, "peak resident memory", "MB")):
        axis.set_xlabel("points per axis")
        axis.set_ylabel(unit)
        axis.set_xscale("log")
        axis.set_yscale("log")
        axis.set_xticks(points)
        axis.set_xticklabels([str(n) for n in points])
        axis.set_title(title)
        axis.grid(True, which="both", alpha=0.3)
        axis.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=100)


def main_fine(args):
    info = machine()
    load_before = os.getloadavg()
    results = run_fine(args.build, args.fine_points, max(1, min(args.repeats, 3)))
    load_after = os.getloadavg()
    print(f"machine: {info['nproc']} cores, {info['cpu']}, {info['system']}")
    print(f"load average before {load_before[0]:.2f}, after {load_after[0]:.2f}; "
          f"medians of up to 3 runs (one at 1001 and above), one process each")
    print()
    print(fine_table(results))
    print()
    print(fine_targets(results))
    if args.json:
        with open(args.json, "w") as out:
            json.dump({"machine": info, "load": [load_before, load_after], "fine": results}, out,
                      indent=1)
    if args.plot:
        fine_plot(args.plot, results)
        print(f"\nplot: {args.plot}")

def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"),
                        help="isoshade Release build folder (default: build)")
    parser.add_argument("--repeats", type=int, default=15, help="runs per measurement and round")
    parser.add_argument("--rounds", type=int, default=3,
                        help="rounds of all measurements, one after the other; the figures "
                        "are the medians over the rounds, so that a slow spell of the "
                        "machine does not fall on one contender alone")
    parser.add_argument("--points", type=int, nargs="+", default=[25, 51, 101])
    parser.add_argument("--plot", help="write the plot to this PNG")
    parser.add_argument("--json", help="write all figures to this JSON file")
    parser.add_argument("--no-gui", action="store_true", help="skip the desktop window timing")
    parser.add_argument("--fine", action="store_true",
                        help="measure the streamed export at fine resolutions instead")
    parser.add_argument("--fine-points", type=int, nargs="+", default=[201, 401, 1001, 2001])
    args = parser.parse_args()
    if args.fine:
        main_fine(args)
        return

    if not os.environ.get("DISPLAY") and not os.environ.get("ISOSHADE_COMPARE_UNDER_XVFB"):
        xvfb = shutil.which("xvfb-run")
        if xvfb is None:
            sys.exit("compare.py: no display and no xvfb-run (Debian package xvfb)")
        os.environ["ISOSHADE_COMPARE_UNDER_XVFB"] = "1"
        os.execv(xvfb, [xvfb, "-a", "-s", "-screen 0 1280x1024x24", sys.executable,
                        os.path.abspath(__file__)] + sys.argv[1:])

    try:
        anchors_runner = Anchors(args.repeats)
    except ImportError as error:
        sys.exit(f"compare.py: {error}; install them with: sudo scripts/setup --bench")

    info = machine()
    load_before = os.getloadavg()
    rounds = []
    for _ in range(max(1, args.rounds)):
        rounds.append({
            "warm": run_ours_warm(args.build, args.points, args.repeats),
            "cli": run_ours_cli(args.build, args.points, args.repeats),
            "anchors": {p: anchors_runner.run(p) for p in args.points},
            "gui": None if args.no_gui else run_gui(args.build),
        })
    warm = merge_rounds([r["warm"] for r in rounds])
    cli = merge_rounds([r["cli"] for r in rounds])
    anchors = merge_rounds([r["anchors"] for r in rounds])
    gui = None if args.no_gui or rounds[0]["gui"] is None else merge_rounds(
        [r["gui"] for r in rounds])
    load_after = os.getloadavg()

    print(f"machine: {info['nproc']} cores, {info['cpu']}, {info['system']}")
    print(f"load average before {load_before[0]:.2f}, after {load_after[0]:.2f}; "
          f"medians over {args.rounds} rounds of the medians of {args.repeats} runs, "
          f"milliseconds")
    print(f"render: {' / '.join(anchors_runner.render_info())}")
    print()
    print(table(anchors, warm, cli, gui))
    print()
    print(targets(anchors, warm, gui))

    if args.json:
        with open(args.json, "w") as out:
            json.dump({"machine": info, "load": [load_before, load_after], "anchors": anchors,
                       "ours_warm": warm, "ours_cli": cli, "gui": gui, "rounds": rounds}, out,
                      indent=1)
    if args.plot:
        plot(args.plot, anchors, warm, cli)
        print(f"\nplot: {args.plot}")


if __name__ == "__main__":
    main()
