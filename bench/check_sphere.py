#!/usr/bin/python3
"""Opens the unit sphere exported by `isoshade-cli mesh --resolution N` with
VTK's own readers and checks it: the point and face counts the tool printed,
every edge shared by exactly two faces (no boundary, no non-manifold edge),
Euler characteristic 2, and every vertex within one step of radius 1. Also
reports the largest distance from the sphere with and without --refine.

  /usr/bin/python3 bench/check_sphere.py [--build build] [--resolutions 301 1001]
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

import numpy
import vtk
from vtk.util.numpy_support import vtk_to_numpy


def export(cli, resolution, path, refine=False):
    command = [cli, "mesh", "--formula", "x^2+y^2+z^2-1", "--resolution", str(resolution),
               "-o", path]
    if refine:
        command.append("--refine")
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    counts = dict(re.findall(r"^(\w+) (\d+)$", out, re.M))
    return int(counts["triangles"]), int(counts["vertices"])


def read(path):
    reader = vtk.vtkPLYReader() if path.endswith(".ply") else vtk.vtkSTLReader()
    reader.SetFileName(path)
    reader.Update()
    return reader.GetOutput()


def edge_uses(polydata):
    """How many faces use each edge: {uses: number of edges}, and whether
    every edge used twice is run once in each direction (consistent winding).
    Counted with numpy: vtkFeatureEdges runs out of memory at a million points."""
    polys = polydata.GetPolys()
    offsets = vtk_to_numpy(polys.GetOffsetsArray())
    assert (numpy.diff(offsets) == 3).all(), "not all faces are triangles"
    faces = vtk_to_numpy(polys.GetConnectivityArray()).astype(numpy.int64).reshape(-1, 3)
    tails = faces.reshape(-1)
    heads = faces[:, [1, 2, 0]].reshape(-1)
    count = polydata.GetNumberOfPoints()
    undirected = numpy.minimum(tails, heads) * count + numpy.maximum(tails, heads)
    keys, uses = numpy.unique(undirected, return_counts=True)
    directed = numpy.unique(tails * count + heads).size
    histogram = dict(zip(*numpy.unique(uses, return_counts=True)))
    return {int(k): int(v) for k, v in histogram.items()}, directed == tails.size


def largest_distance(polydata):
    points = vtk_to_numpy(polydata.GetPoints().GetData()).astype(numpy.float64)
    return float(numpy.abs(numpy.linalg.norm(points, axis=1) - 1.0).max())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--resolutions", type=int, nargs="+", default=[301, 1001])
    parser.add_argument("--refine-resolutions", type=int, nargs="+", default=[51, 101, 401])
    args = parser.parse_args()
    cli = os.path.join(args.build, "src", "cli", "isoshade-cli")
    bound = 1.1000000000003638  # the default box after the panel's narrowing
    ok = True
    with tempfile.TemporaryDirectory() as folder:
        for n in args.resolutions:
            # VTK 9.1's PLY reader runs out of memory on the largest files
            # (it sizes an array from the face count wrongly); its STL reader
            # merges the corners that share a position back into vertices.
            path = os.path.join(folder, "sphere%d.%s" % (n, "ply" if n <= 501 else "stl"))
            triangles, vertices = export(cli, n, path)
            mesh = read(path)
            step = 2 * bound / (n - 1)
            uses, wound = edge_uses(mesh)
            edges = sum(uses.values())
            euler = mesh.GetNumberOfPoints() - edges + mesh.GetNumberOfCells()
            distance = largest_distance(mesh)
            good = (mesh.GetNumberOfPoints() == vertices and mesh.GetNumberOfCells() == triangles
                    and set(uses) == {2} and wound and euler == 2 and distance <= step)
            ok = ok and good
            print("sphere %d (%s): printed %d triangles %d vertices; VTK read %d faces %d points; "
                  "edges %d, faces per edge %s, wound alike %s; Euler %d; largest |r-1| %.3g "
                  "(step %.3g) %s" % (n, path[-3:], triangles, vertices, mesh.GetNumberOfCells(),
                                       mesh.GetNumberOfPoints(), edges, uses, wound,
                                       euler, distance, step, "ok" if good else "FAILED"))
            os.remove(path)
        for n in args.refine_resolutions:
            path = os.path.join(folder, "r.ply")
            export(cli, n, path)
            plain = largest_distance(read(path))
            export(cli, n, path, refine=True)
            refined = largest_distance(read(path))
            print("refine %d: largest |r-1| %.3g plain, %.3g refined (%.0fx closer)"
                  % (n, plain, refined, plain / refined if refined > 0 else float("inf")))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
