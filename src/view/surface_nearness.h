// In: the triangle store, the run's settings, the view state as the drawing
// leaves it, the picture options and a depth buffer the size of the picture
// drawn, cleared. Out: the buffer holds, at every pixel whose centre some
// triangle covers, the nearness of the nearest one (as the Depth drawing
// would keep it), the picture untouched.
//
// The lattice drawn without Depth keeps no depth: the lines drawn with the
// surface (DrawOverlay) take it from here, so they are hidden by the
// nearest surface, whatever the order the triangles were painted in.
#pragma once

#include "base/picture_options.h"
#include "base/render_settings.h"
#include "base/view_state.h"
#include "raster/depth_buffer.h"
#include "surface/triangle_store.h"

namespace isoshade {

void FillSurfaceNearness(const TriangleStore& store, const RenderSettings& settings,
                         const ViewState& view, const PictureOptions& options, DepthBuffer& depth);

}  // namespace isoshade
