// The lattice view's clip: the stored triangles cut to the clip region
// before they are projected. In: the triangles (grid units, as the store
// holds them), the region, G compiled when the region has one, the
// settings and view state the grid units come from. Out: the triangles of
// the region in `out`, in the store's order, each kept whole when all its
// corners lie inside (the same bytes), else cut into a fan.
//
// The triangle is cut by each part of the region in turn (Sutherland and
// Hodgman's polygon clipping): a plane and the box's faces where the edge
// meets them, the sphere where the edge meets it (the root of its
// quadratic), G where its values at the edge's ends, linearly
// interpolated, vanish (G is evaluated at every corner made). Normals are
// interpolated along the edges as the points are.
#pragma once

#include <span>
#include <vector>

#include "base/clip_region.h"
#include "base/render_settings.h"
#include "base/view_state.h"
#include "formula/postfix_program.h"
#include "surface/triangle_store.h"

namespace isoshade {

// Triangles 1..in.TriangleCount of `in` into `out` (grown as needed,
// its capacity kept).
void ClipStore(const TriangleStore& in, const ClipRegion& region, const PostfixProgram* g,
               const RenderSettings& settings, const ViewState& view, TriangleStore& out);

// The caps of the lattice view: on each plane of the region and each face
// of its box, the polygon where F <= 0 within the rest of the region and
// the definition box, as triangles of a lattice of the grid's step on the
// plane cut by F's values at their corners, linearly interpolated (the
// marching squares of F restricted to the plane). Each normal is the
// plane's turned away from the eye, so that drawn with two-sided colour the
// caps take the back colour. Into `out`, its capacity kept. The sphere and
// G get no caps here.
void ClipCaps(const ClipRegion& region, const PostfixProgram* g, const PostfixProgram& f,
              const RenderSettings& settings, const ViewState& view, std::vector<Triangle>& out);

// G of the region compiled into `program`: &program, or null when the
// region has no G (or, read beforehand by ReadClipRegion, it would not
// compile).
const PostfixProgram* CompileClipG(const ClipRegion& region, PostfixProgram& program);

// The same for a list of triangles (the saddle patches), into `out`.
void ClipTriangles(std::span<const Triangle> in, const ClipRegion& region, const PostfixProgram* g,
                   const RenderSettings& settings, const ViewState& view,
                   std::vector<Triangle>& out);

}  // namespace isoshade
