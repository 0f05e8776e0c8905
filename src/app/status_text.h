// The view window's and the page's status line under the picture: what was
// drawn and how long it took, and a detail (the triangles left out, the
// rays that met places where F fails, the frames per second of Play). In:
// what a run reported and its time. Out: the texts, the same in every shell.
#pragma once

#include <string>

#include "app/start_pipeline.h"
#include "base/picture_options.h"
#include "surface/value_grid.h"
#include "trace/draw_exact_picture.h"
#include "view/draw_shaded_surface_banded.h"

namespace isoshade {

// "N triangles in T ms", "exact picture in T ms", or for a coarse exact
// frame "exact picture, one ray per k×k pixels, in T ms" (T rounded to
// whole milliseconds).
std::string PictureStatusText(bool exact, int exactStep, int triangles, double milliseconds);

// After Start: PictureStatusText, "exact picture stopped" for an exact
// picture that was stopped, or the run's message.
std::string StartStatusText(const StartResult& result, double milliseconds);

// Empty, or how many rays met a place where F fails and the first such
// failure's message, and how many rays were left undecided.
std::string ExactStatusDetail(const ExactOutcome& traced);

// With a colour function that had no value somewhere: "N pixels (or
// vertices) without a colour value, drawn grey (first: MESSAGE)"; else "".
std::string ColorStatusDetail(const StartResult& run);

// The detail after a drawn picture: ExactStatusDetail for an exact one,
// DescribeLeftOut of the counts for one of triangles.
std::string PictureStatusDetail(const StartResult& run, const DrawnCounts& counts,
                                const RenderSettings& settings, const ViewState& view);

// The detail with hints for a result that says nothing of itself after it
// (joined by "; "): a letter the formula types in both cases ("R and r are
// one parameter: letters are read in upper case"), and a lattice that gave
// no triangle, saying whether F changes sign at its points and that Exact
// draws a surface F touches without crossing. The detail alone otherwise.
std::string WithHints(const std::string& detail, const StartResult& run,
                      const RenderSettings& settings, const ValueGrid& grid);

// While a long picture is drawn, from its progress hook's numbers: "drawing
// the exact picture: 37 of 256 tiles", "drawing the surface: 4300 of 18000
// triangles", and before any triangle (done and total 0) "building the
// surface".
std::string ProgressStatusText(bool exact, int done, int total);

// A long picture stopped by Cancel at the hook's numbers: "cancelled after
// 37 of 256 tiles, in 2104 ms" (triangles likewise; "cancelled while the
// surface was built" before any). The picture keeps what was drawn.
std::string CancelledStatusText(bool exact, int done, int total, double milliseconds);

// Empty, or with Axes on a picture too small for them, "axes without
// numbers: the picture is under 120 pixels a side".
std::string LookStatusDetail(const PictureOptions& options);

// The detail with the frames per second of Play or Turn after it.
std::string WithFramesPerSecond(const std::string& detail, double framesPerSecond);

}  // namespace isoshade
