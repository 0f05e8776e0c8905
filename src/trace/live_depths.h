// In: the setup of an exact picture and the rays of a block of pixels
// (those of its four corner pixels). Out: the range of depths along the
// block's rays where F = 0 may lie inside the box, found by interval
// arithmetic over slabs of the block's pencil of rays; every ray of the
// block searches only that range, and a block with none is background.
//
// Depths are fractions w of the way from the eye to the picture plane: the
// point of a ray at w is Eye + w (X - Eye), X the ray's point in the plane.
// X is affine in the pixel, so the points of all the block's rays at depths
// in [w0, w1] lie in the hull of the eight points of its corner rays at w0
// and w1; F over their bounding box (cut to the definition box) bounds F
// there.
#pragma once

#include "trace/first_hit.h"

namespace isoshade {

struct DepthRange {
  bool Live = false;  // false: no depth left
  double From = 0.0, To = 0.0;
};

// The depths of the definition box's points in front of the eye; empty
// when the setup has no picture plane or the box lies behind the eye.
DepthRange BoxDepths(const ExactSetup& setup);

// Of `range`, cut into `slabs` equal slabs, the part from the first slab to
// the last one where F's enclosure over the slab's points holds 0 or could
// not be given (the rest of the range provably holds no point of F = 0
// and no point where F fails). `corners` are the rays of the block's
// corner pixels. scratch.Point must hold the parameters.
DepthRange LiveDepths(const ExactSetup& setup, const Ray (&corners)[4], DepthRange range, int slabs,
                      RayIntervalScratch& scratch);

// An enclosure of `program` (such as a clip region's G) over the block's
// points at the depths of `range` inside the box (Status not Bounded when
// none could be given; a block with no point in the box there gets the
// enclosure [1, 1]). scratch.Point must hold the parameters.
PieceBounds BoundOverDepths(const ExactSetup& setup, const PostfixProgram& program,
                            const Ray (&corners)[4], DepthRange range, RayIntervalScratch& scratch);

// The part of a ray's segment at the depths of `range` (widened by a
// billionth for the rounding of the conversion), not Inside when none.
RaySegment SegmentAtDepths(const ExactSetup& setup, const Ray& ray, RaySegment segment,
                           DepthRange range);

}  // namespace isoshade
