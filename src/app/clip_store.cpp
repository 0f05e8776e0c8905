#include "app/clip_store.h"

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

struct Corner {
  Vector3D Grid;    // as the store holds it
  Vector3D Normal;  // likewise
  Vector3D Scene;   // the point in the scene
  double G = 0.0;   // G there (with a G)
};

using Polygon = std::array<Corner, kMaxCorners>;

Vector3D Lerp(const Vector3D& a, const Vector3D& b, double t) {
  return Vector3D{a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y), a.Z + t * (b.Z - a.Z)};
}

// One part of the region: Value(corner) <= 0 inside; Cross(a, b) the share
// of the way from a (inside) to b (outside) where the edge leaves.
class Clipper {
 public:
  Clipper(const ClipRegion& region, const PostfixProgram* g, const RenderSettings& settings,
          const ViewState& view)
      : region_(region),
        g_(g),
        settings_(settings),
        view_(view),
        parameters_(variable::ParametersOf(view)) {}

  // Cuts triangle t; calls emit(triangle) for each triangle of the cut.
  template <typename Emit>
  void Cut(const Triangle& t, Emit&& emit) {
    Polygon& polygon = polygons_[0];
    int count = 3;
    bool whole = true;
    for (int m = 0; m < 3; ++m) {
      Corner& c = polygon[static_cast<std::size_t>(m)];
      c.Grid = t.Vertex[m];
      c.Normal = t.Normal[m];
      c.Scene = GridToScene(view_, settings_, c.Grid);
      c.G = GValue(c.Scene);
      whole = whole && InsideConvex(region_, c.Scene) && (g_ == nullptr || c.G <= 0.0);
    }
    if (whole) {
      emit(t);
      return;
    }
    int at = 0;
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
    const Polygon& done = polygons_[static_cast<std::size_t>(at)];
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
  // A failing G counts as outside.
  double GValue(const Vector3D& at) const {
    if (g_ == nullptr) return 0.0;
    const Evaluation e = EvaluatePostfix(*g_, parameters_, at);
    return e.Message.empty() && !std::isnan(e.Value) ? e.Value : INFINITY;
  }

  Corner Between(const Corner& a, const Corner& b, double share) const {
    const double t = std::isfinite(share) ? std::fmin(std::fmax(share, 0.0), 1.0) : 0.5;
    Corner c;
    c.Grid = Lerp(a.Grid, b.Grid, t);
    c.Normal = Lerp(a.Normal, b.Normal, t);
    c.Scene = GridToScene(view_, settings_, c.Grid);
    c.G = g_ != nullptr ? GValue(c.Scene) : 0.0;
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
  std::array<Polygon, 2> polygons_;
};

}  // namespace

const PostfixProgram* CompileClipG(const ClipRegion& region, PostfixProgram& program) {
  if (region.Formula.empty()) return nullptr;
  return CompilePostfix(region.Formula, program).empty() ? &program : nullptr;
}

void ClipStore(const TriangleStore& in, const ClipRegion& region, const PostfixProgram* g,
               const RenderSettings& settings, const ViewState& view, TriangleStore& out) {
  Clipper clipper(region, g, settings, view);
  out.TriangleCount = 0;
  for (int n = 1; n <= in.TriangleCount; ++n) {
    clipper.Cut(in.At(n), [&out](const Triangle& t) {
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
  out.clear();
  for (const Triangle& t : in) {
    clipper.Cut(t, [&out](const Triangle& piece) { out.push_back(piece); });
  }
}

}  // namespace isoshade
