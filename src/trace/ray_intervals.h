// In: a compiled program, the parameters (view state) and a segment of a
// ray, P(s) = Start + s * Span for s in [0, 1], with the pixel's footprint.
// Out: the first point of the segment where F = 0, found by interval
// arithmetic: depth-first bisection, pieces whose enclosure of F leaves
// out 0 discarded, a sign change where F is provably monotone refined.
#pragma once

#include <array>
#include <string_view>

#include "base/vector3d.h"
#include "base/view_state.h"
#include "formula/postfix_program.h"

namespace isoshade {

// What an interval run of the program over a piece of the segment found.
enum class PieceStatus {
  Bounded,  // F and (when DerivativeKnown) dF/ds enclosed over the piece
  MayFail,  // an item may fail, or a bound could not be given
  Fails,    // the program fails at every point of the piece
};

struct PieceBounds {
  PieceStatus Status = PieceStatus::MayFail;
  double Low = 0.0, High = 0.0;  // F over the piece
  bool DerivativeKnown = false;
  double DLow = 0.0, DHigh = 0.0;  // dF/ds over the piece
};

// One stack entry of the interval run: a range of values and of their
// derivative along the segment.
struct RangeEntry {
  double Low = 0.0, High = 0.0;
  double DLow = 0.0, DHigh = 0.0;
  bool Exact = false;        // one value, computed as the evaluator computes it
  bool NotNegative = false;  // no value below 0 (sqr, abs, sqrt, exp, ...)
  bool DerivativeKnown = false;
  bool Large = false;  // beyond 1e150 (still finite): BoundPiece tells only that 0 is left out
};

struct RayIntervalScratch {
  std::array<RangeEntry, kPostfixCapacity> Stack;
  ViewState Point;  // its parameters (ParamK .. ParamT) are the runs' parameters
  struct Piece {
    double From, To;
    int Depth;
  };
  std::array<Piece, 80> Waiting;
};

// Runs the program over s in [from, to]. Every bound is widened outward
// after each operation (by far more than the rounding of the operation or
// of the library's function), so it encloses what the evaluator computes
// at every point of the piece. Domain edges are explicit: a divisor range
// reaching below the evaluator's 1e-15, a logarithm's, square root's,
// arcsin's or a fractional power's argument reaching out of its domain,
// a tangent's argument near a pole, a value beyond 1e150 give MayFail (or
// Fails when the whole range is out).
PieceBounds BoundPiece(const PostfixProgram& program, const Vector3D& start, const Vector3D& span,
                       double from, double to, RayIntervalScratch& scratch);

// The same over the axis-parallel box [low, high] of scene points, x, y
// and z ranging independently (no derivative): where it is Bounded and
// leaves out 0, F = 0 nowhere in the box. scratch.Point must hold the
// parameters.
PieceBounds BoundBox(const PostfixProgram& program, const double low[3], const double high[3],
                     RayIntervalScratch& scratch);

struct IntervalHit {
  bool Hit = false;
  double S = 0.0;            // where, when Hit
  std::string_view Failure;  // the evaluator's message where F failed on the way, if it did
  bool Undecided = false;    // the search ran out of its budget of pieces
};

// The first zero of F on the segment. A piece whose enclosure of F, or
// whose centred form F(m) + F'(T)(T - m), leaves out 0 is discarded. A
// piece [a, b] is split while it is
// wider than the pixel's depth footprint at a, nearWidth + a (farWidth -
// nearWidth) in units of s (and for at most 78 levels). At that width a
// sign change between the piece's ends is refined by bisection (where F
// could not be bounded, only if the values shrink towards it: a pole is
// no root). A piece whose enclosure still holds 0 (also in the centred
// form F(m) + F'(T)(T - m)) without a sign change is split on to 1/256 of
// the footprint and is then a hit at its left end: thin walls and touching
// rays are drawn, rays that only come near the surface are not. Where F
// fails at a piece's end the piece is no surface and the search goes on;
// the first such message is kept. A ray looks at a bounded number of
// pieces; one that runs out of them is Undecided (the pieces left are
// decided at their width, see the budget's comment). scratch.Point must
// hold the parameters.
IntervalHit FirstRootByIntervals(const PostfixProgram& program, const Vector3D& start,
                                 const Vector3D& span, double nearWidth, double farWidth,
                                 RayIntervalScratch& scratch);

}  // namespace isoshade
