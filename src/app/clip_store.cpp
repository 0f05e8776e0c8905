/*
 * Cuts triangles in grid units to the clip region and builds the flat caps on its planes and box
 * faces. The clipper class treats a triangle as a polygon, passes it through one test after
 * another and hands what is left to a callback as a fan. The store and list functions feed it
 * existing triangles; the cap code lays a lattice on a plane and feeds it those cells, after
 * telling it which face they lie on and to cut by F too.
 */
#include "app/clip_store.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "formula/compile_postfix.h"
#include "formula/evaluate_postfix.h"
#include "formula/variables.h"
#include "view/grid_to_scene.h"

namespace isoshade {

namespace {

// A triangle cut by k planes has at most 3 + k corners: the box's six,
// the planes, the sphere and G.
constexpr int kMaxCorners = 3 + 6 + kMaxClipPlanes + 2 + 4;

// G and F are stored so that a pass can read both ends of an edge without evaluating again.
// Without a program they are 0, which counts as inside.
struct Corner {
  Vector3D Grid;    // as the store holds it
  Vector3D Normal;  // likewise
  Vector3D Scene;   // the point in the scene
  double G = 0.0;   // G there (with a G)
  double F = 0.0;   // F there (for a cap)
};

// What a cap's polygon is cut by besides the region: the surface's inside
// F <= 0 and the definition box, but not the face it lies on.
struct CapCut {
  const PostfixProgram* F = nullptr;  // null: a triangle of the store
  int SkipPlane = -1;                 // the plane the cap lies on
  int SkipFace = -1;                  // or the box face, 2 * axis + (1 for the high side)
};

using Polygon = std::array<Corner, kMaxCorners>;

Vector3D Lerp(const Vector3D& a, const Vector3D& b, double t) {
  return Vector3D{a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y), a.Z + t * (b.Z - a.Z)};
}

// One part of the region: Value(corner) <= 0 inside; Cross(a, b) the share
// of the way from a (inside) to b (outside) where the edge leaves.
class Clipper {
 public:
  // Keeps references to the region, settings and view and the bare pointer g, so these must
  // outlive the clipper.
  Clipper(const ClipRegion& region, const PostfixProgram* g, const RenderSettings& settings,
          const ViewState& view)
      : region_(region),
        g_(g),
        settings_(settings),
        view_(view),
        parameters_(variable::ParametersOf(view)) {}

  void SetCap(const CapCut& cap) { cap_ = cap; }

  // Cuts triangle t; calls emit(triangle) for each triangle of the cut.
  template <typename Emit>
  void Cut(const Triangle& t, Emit&& emit) {
    Polygon& polygon = polygons_[0];
    int count = 3;
    // A cap triangle never takes the shortcut, because the check below tests neither F nor the
    // definition box.
    bool whole = cap_.F == nullptr;
    for (int m = 0; m < 3; ++m) {
      Corner& c = polygon[static_cast<std::size_t>(m)];
      c.Grid = t.Vertex[m];
      c.Normal = t.Normal[m];
      c.Scene = GridToScene(view_, settings_, c.Grid);
      c.G = GValue(c.Scene);
      c.F = FValue(c.Scene);
      whole = whole && InsideConvex(region_, c.Scene) && (g_ == nullptr || c.G <= 0.0);
    }
    if (whole) {
      emit(t);
      return;
    }
    int at = 0;
    // Each pass reads one buffer and writes the other. An inside corner is copied, and an edge
    // whose ends differ adds its crossing. Values -1, 1, 1 leave the first corner and the
    // crossings on its two edges.
    auto pass = [&](auto value, auto cross) {
      if (count == 0) return;
      const Polygon& from = polygons_[static_cast<std::size_t>(at)];
      Polygon& to = polygons_[static_cast<std::size_t>(1 - at)];
      int made = 0;
      for (int i = 0; i < count; ++i) {
        const Corner& a = from[static_cast<std::size_t>(i)];
        const Corner& b = from[static_cast<std::size_t>((i + 1) % count)];
        const bool aIn = value(a) <= 0.0;
        const bool bIn = value(b) <= 0.0;
        if (aIn) to[static_cast<std::size_t>(made++)] = a;
        if (aIn != bIn && made < kMaxCorners) {
          // cross wants the inside end first, so an entering edge is measured from b and turned
          // round: with 3 at a and -1 at b, a linear cross(b, a) is 0.25 and the share from a is
          // 0.75.
          const double share = aIn ? cross(a, b) : 1.0 - cross(b, a);
          to[static_cast<std::size_t>(made++)] = Between(a, b, share);
        }
      }
      count = made;
      at = 1 - at;
    };
    auto linear = [](auto value) {
      return [value](const Corner& a, const Corner& b) {
        const double va = value(a);
        const double vb = value(b);
        // Here va <= 0 < vb, so the divisor is negative. With va finite and vb infinite, as where
        // a formula failed, the share is 0 and the cut falls on the inside corner.
        return va / (va - vb);
      };
    };
    if (region_.HasSphere) {
      const auto value = [this](const Corner& c) { return SphereValue(c.Scene); };
      pass(value, [this](const Corner& a, const Corner& b) { return SphereCross(a, b); });
    }
    if (region_.HasBox) {
      for (int axis = 0; axis < 3; ++axis) {
        for (const double side : {-1.0, 1.0}) {
          // The cap's points lie on this face but for rounding, so a test would let the last
          // digits decide which are kept. Face 3, for example, is the high Y side.
          if (cap_.SkipFace == 2 * axis + (side > 0.0 ? 1 : 0)) continue;
          const auto value = [this, axis, side](const Corner& c) {
            const double p = axis == 0 ? c.Scene.X : axis == 1 ? c.Scene.Y : c.Scene.Z;
            const std::size_t i = static_cast<std::size_t>(axis);
            return side < 0.0 ? region_.Low[i] - p : p - region_.High[i];
          };
          pass(value, linear(value));
        }
      }
    }
    for (int i = 0; i < region_.PlaneCount; ++i) {
      if (i == cap_.SkipPlane) continue;
      const ClipPlane& plane = region_.Planes[static_cast<std::size_t>(i)];
      const auto value = [plane](const Corner& c) {
        return plane.A * c.Scene.X + plane.B * c.Scene.Y + plane.C * c.Scene.Z - plane.D;
      };
      pass(value, linear(value));
    }
    if (g_ != nullptr) {
      const auto value = [](const Corner& c) { return c.G; };
      pass(value, linear(value));
    }
    if (cap_.F != nullptr) {
      const double low[3] = {settings_.DefX1, settings_.DefY1, settings_.DefZ1};
      const double high[3] = {settings_.DefX2, settings_.DefY2, settings_.DefZ2};
      for (int axis = 0; axis < 3; ++axis) {
        const auto below = [&low, axis](const Corner& c) {
          return low[axis] - (axis == 0 ? c.Scene.X : axis == 1 ? c.Scene.Y : c.Scene.Z);
        };
        const auto above = [&high, axis](const Corner& c) {
          return (axis == 0 ? c.Scene.X : axis == 1 ? c.Scene.Y : c.Scene.Z) - high[axis];
        };
        pass(below, linear(below));
        pass(above, linear(above));
      }
      const auto value = [](const Corner& c) { return c.F; };
      pass(value, linear(value));
    }
    const Polygon& done = polygons_[static_cast<std::size_t>(at)];
    // A polygon of n corners gives n - 2 triangles around corner 0, so five corners make three.
    // Fewer than three corners emit nothing.
    for (int i = 1; i + 1 < count; ++i) {
      Triangle fan;
      const Corner* corners[3] = {&done[0], &done[static_cast<std::size_t>(i)],
                                  &done[static_cast<std::size_t>(i + 1)]};
      for (int m = 0; m < 3; ++m) {
        fan.Vertex[m] = corners[m]->Grid;
        fan.Normal[m] = corners[m]->Normal;
      }
      emit(fan);
    }
  }

 private:
  // A failing G (or F) counts as outside.
  double Value(const PostfixProgram* program, const Vector3D& at) const {
    if (program == nullptr) return 0.0;
    const Evaluation e = EvaluatePostfix(*program, parameters_, at);
    return e.Message.empty() && !std::isnan(e.Value) ? e.Value : INFINITY;
  }
  double GValue(const Vector3D& at) const { return Value(g_, at); }
  double FValue(const Vector3D& at) const { return Value(cap_.F, at); }

  Corner Between(const Corner& a, const Corner& b, double share) const {
    // A share that is not finite becomes the middle of the edge; others are held to 0..1 so that
    // the new corner stays on the edge.
    const double t = std::isfinite(share) ? std::fmin(std::fmax(share, 0.0), 1.0) : 0.5;
    Corner c;
    c.Grid = Lerp(a.Grid, b.Grid, t);
    c.Normal = Lerp(a.Normal, b.Normal, t);
    // Mapped from the new grid point, not interpolated separately, so that both describe one place
    // and G and F belong to it.
    c.Scene = GridToScene(view_, settings_, c.Grid);
    c.G = GValue(c.Scene);
    c.F = FValue(c.Scene);
    return c;
  }

  double SphereValue(const Vector3D& p) const {
    const double dx = p.X - region_.Center[0];
    const double dy = p.Y - region_.Center[1];
    const double dz = p.Z - region_.Center[2];
    return dx * dx + dy * dy + dz * dz - region_.Radius * region_.Radius;
  }

  // The edge from a (inside the sphere) leaves it at the larger root of
  // |a + t (b - a) - C|^2 = r^2.
  double SphereCross(const Corner& a, const Corner& b) const {
    // Only the sphere is set, so that the region's planes and box do not shorten the span. With d
    // the whole edge, Far is directly a share of it.
    ClipRegion sphere;
    sphere.HasSphere = true;
    sphere.Center = region_.Center;
    sphere.Radius = region_.Radius;
    const Vector3D d{b.Scene.X - a.Scene.X, b.Scene.Y - a.Scene.Y, b.Scene.Z - a.Scene.Z};
    const ConvexSpan span = ClipLineToConvex(sphere, a.Scene, d, 0.0, 1.0);
    return span.Inside ? span.Far : 0.0;
  }

  const ClipRegion& region_;
  const PostfixProgram* g_;
  const RenderSettings& settings_;
  const ViewState& view_;
  FormulaParameters parameters_;
  CapCut cap_;
  // Reused from one triangle to the next, so emit must not call Cut on the same clipper: it would
  // overwrite the polygon being fanned out.
  std::array<Polygon, 2> polygons_;
};

// Most cells along a side of a cap's lattice.
constexpr int kMaxCapCells = 512;

Vector3D Cross(const Vector3D& a, const Vector3D& b) {
  return Vector3D{a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

Vector3D Unit(const Vector3D& a) {
  const double length = std::sqrt(a.X * a.X + a.Y * a.Y + a.Z * a.Z);
  return Vector3D{a.X / length, a.Y / length, a.Z / length};
}

// The cap on the plane n . p = d: a lattice of the grid's step over the
// definition box's shadow on the plane, each cell two triangles cut by
// the clipper (F <= 0, the region, the box), with the normal turned away
// from the eye, so that the two-sided colour gives the back colour.
void CapOnPlane(Clipper& clipper, const Vector3D& n, double d, const RenderSettings& settings,
                const ViewState& view, std::vector<Triangle>& out) {
  const double length2 = n.X * n.X + n.Y * n.Y + n.Z * n.Z;
  const Vector3D w = Unit(n);
  // The point of the plane nearest the scene's origin, for n of any nonzero length: n = (0, 0, 2)
  // and d = 6 give (0, 0, 3).
  const Vector3D origin{n.X * d / length2, n.Y * d / length2, n.Z * d / length2};
  // The axis least along n gives the plane's first direction.
  const Vector3D axis = std::fabs(w.X) <= std::fabs(w.Y) && std::fabs(w.X) <= std::fabs(w.Z)
                            ? Vector3D{1, 0, 0}
                        : std::fabs(w.Y) <= std::fabs(w.Z) ? Vector3D{0, 1, 0}
                                                           : Vector3D{0, 0, 1};
  // The axis least along w cannot be parallel to it, so this product has a length to divide by. v
  // is then of unit length already.
  const Vector3D u = Unit(Cross(w, axis));
  const Vector3D v = Cross(w, u);
  double u0 = INFINITY, u1 = -INFINITY, v0 = INFINITY, v1 = -INFINITY;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3D p{(corner & 1 ? settings.DefX2 : settings.DefX1) - origin.X,
                     (corner & 2 ? settings.DefY2 : settings.DefY1) - origin.Y,
                     (corner & 4 ? settings.DefZ2 : settings.DefZ1) - origin.Z};
    const double pu = p.X * u.X + p.Y * u.Y + p.Z * u.Z;
    const double pv = p.X * v.X + p.Y * v.Y + p.Z * v.Z;
    u0 = std::fmin(u0, pu);
    u1 = std::fmax(u1, pu);
    v0 = std::fmin(v0, pv);
    v1 = std::fmax(v1, pv);
  }
  const double step = std::fmin(view.StepX, std::fmin(view.StepY, view.StepZ));
  // A plane with a zero normal ends here too: its coordinates are NaN, fmin and fmax pass over
  // them, and the bounds stay infinite.
  if (!(step > 0.0) || !std::isfinite(u1 - u0) || !std::isfinite(v1 - v0)) return;
  // Rounding up keeps cells no wider than the step: a width of 10 at step 0.3 gives 34. Past
  // kMaxCapCells the cells widen instead, which bounds the work for one cap.
  const int across = std::clamp(static_cast<int>(std::ceil((u1 - u0) / step)), 1, kMaxCapCells);
  const int down = std::clamp(static_cast<int>(std::ceil((v1 - v0) / step)), 1, kMaxCapCells);
  const double du = (u1 - u0) / across;
  const double dv = (v1 - v0) / down;
  // A grid unit spans one step in the scene, so the plane's gradient in grid units has each part
  // multiplied by its axis's step.
  const Vector3D normal{n.X * view.StepX, n.Y * view.StepY, n.Z * view.StepZ};
  auto corner = [&](int i, int j, Vector3D& grid, Vector3D& faced) {
    const double a = u0 + i * du;
    const double b = v0 + j * dv;
    const Vector3D p{origin.X + a * u.X + b * v.X, origin.Y + a * u.Y + b * v.Y,
                     origin.Z + a * u.Z + b * v.Z};
    // Grid units count steps from the box's low corner: with DefX1 = -2 and a step of 0.5, X = 1
    // becomes 6.
    grid = Vector3D{(p.X - settings.DefX1) / view.StepX, (p.Y - settings.DefY1) / view.StepY,
                    (p.Z - settings.DefZ1) / view.StepZ};
    const double toEye = normal.X * (view.Eye.X - p.X) + normal.Y * (view.Eye.Y - p.Y) +
                         normal.Z * (view.Eye.Z - p.Z);
    faced = toEye < 0.0 ? normal : Vector3D{-normal.X, -normal.Y, -normal.Z};
  };
  const auto emit = [&out](const Triangle& t) { out.push_back(t); };
  for (int j = 0; j < down; ++j) {
    for (int i = 0; i < across; ++i) {
      Triangle a, b;
      corner(i, j, a.Vertex[0], a.Normal[0]);
      corner(i + 1, j, a.Vertex[1], a.Normal[1]);
      corner(i + 1, j + 1, a.Vertex[2], a.Normal[2]);
      b.Vertex[0] = a.Vertex[0];
      b.Normal[0] = a.Normal[0];
      b.Vertex[1] = a.Vertex[2];
      b.Normal[1] = a.Normal[2];
      corner(i, j + 1, b.Vertex[2], b.Normal[2]);
      clipper.Cut(a, emit);
      clipper.Cut(b, emit);
    }
  }
}

}  // namespace

// One clipper serves all caps, so SetCap has to come before each CapOnPlane. The caps are appended
// in turn, and a region with neither planes nor box leaves out empty.
void ClipCaps(const ClipRegion& region, const PostfixProgram* g, const PostfixProgram& f,
              const RenderSettings& settings, const ViewState& view, std::vector<Triangle>& out) {
  out.clear();
  Clipper clipper(region, g, settings, view);
  for (int i = 0; i < region.PlaneCount; ++i) {
    const ClipPlane& plane = region.Planes[static_cast<std::size_t>(i)];
    clipper.SetCap(CapCut{&f, i, -1});
    CapOnPlane(clipper, Vector3D{plane.A, plane.B, plane.C}, plane.D, settings, view, out);
  }
  if (!region.HasBox) return;
  for (int axis = 0; axis < 3; ++axis) {
    const std::size_t a = static_cast<std::size_t>(axis);
    Vector3D n;
    (axis == 0 ? n.X : axis == 1 ? n.Y : n.Z) = 1.0;
    clipper.SetCap(CapCut{&f, -1, 2 * axis + 1});
    CapOnPlane(clipper, n, region.High[a], settings, view, out);
    // The low face uses its outward normal, so both sides of the equation change sign: X = -1
    // becomes -X = 1.
    clipper.SetCap(CapCut{&f, -1, 2 * axis});
    CapOnPlane(clipper, Vector3D{-n.X, -n.Y, -n.Z}, -region.Low[a], settings, view, out);
  }
}

// The result points to the caller's program, which must outlive its use. Null makes the clipper
// take G as 0, so that it cuts nothing.
const PostfixProgram* CompileClipG(const ClipRegion& region, PostfixProgram& program) {
  if (region.Formula.empty()) return nullptr;
  return CompilePostfix(region.Formula, program).empty() ? &program : nullptr;
}

void ClipStore(const TriangleStore& in, const ClipRegion& region, const PostfixProgram* g,
               const RenderSettings& settings, const ViewState& view, TriangleStore& out) {
  Clipper clipper(region, g, settings, view);
  // in and out must be different stores, or this would empty the input before the loop reads its
  // count.
  out.TriangleCount = 0;
  for (int n = 1; n <= in.TriangleCount; ++n) {
    clipper.Cut(in.At(n), [&out](const Triangle& t) {
      // Slots are numbered from 1, so slot 0 stays unused. With 8 slots, the eighth triangle needs
      // slot 8 and the store grows to 16.
      const std::size_t slot = static_cast<std::size_t>(out.TriangleCount) + 1;
      if (slot >= out.Slots.size()) out.Slots.resize(2 * out.Slots.size());
      out.Slots[slot] = t;
      out.TriangleCount += 1;
    });
  }
}

void ClipTriangles(std::span<const Triangle> in, const ClipRegion& region, const PostfixProgram* g,
                   const RenderSettings& settings, const ViewState& view,
                   std::vector<Triangle>& out) {
  Clipper clipper(region, g, settings, view);
  // in must not be a view of out, whose triangles end here.
  out.clear();
  for (const Triangle& t : in) {
    clipper.Cut(t, [&out](const Triangle& piece) { out.push_back(piece); });
  }
}

}  // namespace isoshade
