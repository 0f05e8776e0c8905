#!/usr/bin/env python3
"""Counts what keeps a mesh file from being printed: edges in one triangle
only (boundary), edges in more than two (non-manifold), edges two
triangles run the same way (misoriented), and the enclosed volume.

Reads binary STL (corners welded where their single-precision coordinates
are equal, as a slicer does), binary PLY and OBJ as isoshade-cli writes
them. Prints one line: boundary N nonmanifold N misoriented N volume V
area A triangles N.
"""
import struct
import sys
from collections import Counter


def read_stl(data):
    count = struct.unpack_from("<I", data, 80)[0]
    index = {}
    faces = []
    points = []
    for t in range(count):
        base = 84 + 50 * t + 12
        face = []
        for m in range(3):
            p = struct.unpack_from("<3f", data, base + 12 * m)
            if p not in index:
                index[p] = len(points)
                points.append(p)
            face.append(index[p])
        faces.append(face)
    return points, faces


def read_ply(data):
    end = data.index(b"end_header\n") + len(b"end_header\n")
    header = data[:end].decode("ascii").split("\n")
    vertices = faces_count = 0
    vertex_props = []
    current = None
    for line in header:
        words = line.split()
        if words[:2] == ["element", "vertex"]:
            vertices, current = int(words[2]), "vertex"
        elif words[:2] == ["element", "face"]:
            faces_count, current = int(words[2]), "face"
        elif words[:1] == ["property"] and current == "vertex":
            vertex_props.append(words[1])
    size = {"float": 4, "double": 8}
    width = sum(size[p] for p in vertex_props)
    fmt = "<" + "".join("f" if p == "float" else "d" for p in vertex_props)
    points = []
    at = end
    for _ in range(vertices):
        points.append(struct.unpack_from(fmt, data, at)[:3])
        at += width
    faces = []
    for _ in range(faces_count):
        n = data[at]
        faces.append(list(struct.unpack_from("<%di" % n, data, at + 1)))
        at += 1 + 4 * n
    return points, faces


def read_obj(text):
    points, faces = [], []
    for line in text.splitlines():
        words = line.split()
        if words[:1] == ["v"]:
            points.append(tuple(float(w) for w in words[1:4]))
        elif words[:1] == ["f"]:
            faces.append([int(w.split("/")[0]) - 1 for w in words[1:]])
    return points, faces


def check(points, faces):
    undirected = Counter()
    directed = Counter()
    volume = area = 0.0
    for face in faces:
        for m in range(3):
            a, b = face[m], face[(m + 1) % 3]
            undirected[(min(a, b), max(a, b))] += 1
            directed[(a, b)] += 1
        p, q, r = (points[i] for i in face)
        volume += (p[0] * (q[1] * r[2] - q[2] * r[1]) - p[1] * (q[0] * r[2] - q[2] * r[0]) +
                   p[2] * (q[0] * r[1] - q[1] * r[0])) / 6.0
        u = [q[i] - p[i] for i in range(3)]
        v = [r[i] - p[i] for i in range(3)]
        c = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        area += 0.5 * (c[0] ** 2 + c[1] ** 2 + c[2] ** 2) ** 0.5
    boundary = sum(1 for n in undirected.values() if n == 1)
    nonmanifold = sum(1 for n in undirected.values() if n > 2)
    misoriented = sum(1 for n in directed.values() if n > 1)
    return boundary, nonmanifold, misoriented, volume, area


def main():
    path = sys.argv[1]
    with open(path, "rb") as f:
        data = f.read()
    if path.lower().endswith(".stl"):
        points, faces = read_stl(data)
    elif path.lower().endswith(".ply"):
        points, faces = read_ply(data)
    else:
        points, faces = read_obj(data.decode("ascii"))
    b, n, m, v, a = check(points, faces)
    print("boundary %d nonmanifold %d misoriented %d volume %.9g area %.9g triangles %d" %
          (b, n, m, v, a, len(faces)))


if __name__ == "__main__":
    main()
