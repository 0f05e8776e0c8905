// In: a lattice edge of the streamed lattice (a key with axis 0..2) whose
// end values the sampler still holds, the compiled formula, a view state
// carrying the parameters, and the edge's point in grid units. Out: the
// point moved along the edge onto a zero of F, and the evaluations spent.
#pragma once

#include "base/vector3d.h"
#include "base/view_state.h"
#include "formula/postfix_program.h"
#include "surface/lattice_key.h"
#include "surface/stream_lattice.h"
#include "surface/stream_sampler.h"

namespace isoshade {

// Steps of the root finder along an edge.
inline constexpr int kRefineSteps = 4;

// The Illinois form of regula falsi, which keeps the root bracketed,
// started from the ends' sampled values; the evaluation points are the
// sample coordinates of the edge's ends, with the moving one in between.
// An edge whose ends do not differ in sign, a point where F cannot be
// evaluated or a result outside the edge leaves `at` as it was. point's
// SampleX..Z are overwritten.
int RefineEdgePoint(const StreamLattice& lattice, const StreamSampler& sampler,
                    const PostfixProgram& program, const LatticeKey& key, ViewState& point,
                    Vector3D& at);

}  // namespace isoshade
