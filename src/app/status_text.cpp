/*
 * Turns the results of a drawing run into short English status texts. Times and rates go through
 * one rounding helper that works on integers, so a halfway case does not depend on a library's
 * formatting. The main text and the detail are built apart: a detail function returns an empty
 * string when it has nothing to report, and the functions that combine details put a separator
 * only between parts that are not empty. Nothing is kept here between calls.
 */
#include "app/status_text.h"

#include <cmath>
#include <cstdint>

#include "app/formula_fix.h"
#include "app/frame_pipeline.h"
#include "app/real_text.h"
#include "view/draw_overlay.h"

namespace isoshade {

namespace {

// A time or a rate with 0 to 2 decimals, in any locale, halves rounded up
// on the double's exact value (as a person rounds, and the same in every
// shell): value = mantissa / 2^shift exactly, so the scaled value's whole
// part and the remainder are integers.
std::string Fixed(double value, int decimals) {
  // The negated comparison also catches NaN, which fails every ordering test. The upper limit
  // keeps the product below within 64 bits and the shift positive.
  if (!(value >= 0.0) || value >= 1e15) return ShortestRealText(value);  // no time
  const std::uint64_t scale = decimals <= 0 ? 1 : decimals == 1 ? 10 : 100;
  int exponent = 0;
  // frexp gives a fraction in [0.5, 1) for a nonzero value, so scaling it by 2^53 yields a whole
  // number and the cast loses nothing. For 2.5 the fraction is 0.625 and the exponent 2, hence
  // mantissa 5 * 2^50 and shift 51.
  const double fraction = std::frexp(value, &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;                // at least 3 below 1e15
  const std::uint64_t scaled = mantissa * scale;  // below 2^60
  std::uint64_t units = 0;
  // From a shift of 61 on, scaled / 2^shift is below one half and rounds to 0, so units stays 0.
  // Shifting a 64-bit value by 64 or more would be undefined.
  if (shift < 61) {
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    // The mask 2 * half - 1 keeps the bits shifted out. For 2.5 without decimals the whole part is
    // 2 and the remainder 2^50 equals half, so units becomes 3.
    units = (scaled >> shift) + ((scaled & (2 * half - 1)) >= half ? 1 : 0);
  }
  std::string text = std::to_string(units / scale);
  if (scale > 1) {
    // to_string drops leading zeros, so they are put back: units 305 at scale 100 splits into "3"
    // and "5", padded to "3.05".
    std::string part = std::to_string(units % scale);
    while (part.size() < static_cast<std::size_t>(decimals)) part.insert(part.begin(), '0');
    text += "." + part;
  }
  return text;
}

}  // namespace

// exactStep has no effect on a picture of triangles, nor triangles on an exact one.
std::string PictureStatusText(bool exact, int exactStep, int triangles, double milliseconds) {
  const std::string ms = Fixed(milliseconds, 0);
  if (exact && exactStep > 1) {
    const std::string k = std::to_string(exactStep);
    return "exact picture, one ray per " + k + "\u00d7" + k + " pixels, in " + ms + " ms";
  }
  if (exact) return "exact picture in " + ms + " ms";
  return std::to_string(triangles) + " triangles in " + ms + " ms";
}

std::string StartStatusText(const StartResult& result, double milliseconds) {
  if (!result.Message.empty()) return std::string(result.Message);
  // Only an exact picture has a text of its own for a stop; a stopped run of triangles falls
  // through and reports its TriangleCount.
  if (result.Exact && result.Stopped) return "exact picture stopped";
  return PictureStatusText(result.Exact, 1, result.TriangleCount, milliseconds);
}

std::string ExactStatusDetail(const ExactOutcome& traced) {
  std::string detail;
  if (traced.FailedRays > 0) {
    detail = std::to_string(traced.FailedRays) +
             " rays met places where F fails, drawn as no surface (first: " +
             std::string(traced.Failure) + ")";
  }
  if (traced.UndecidedRays > 0) {
    // Either part may stand alone, so the separator depends on whether failed rays were reported.
    if (!detail.empty()) detail += "; ";
    detail += std::to_string(traced.UndecidedRays) +
              " rays left undecided, their search cut short (drawn where F may be 0)";
  }
  return detail;
}

std::string ColorStatusDetail(const StartResult& run) {
  if (run.NoColorValue == 0) return {};
  std::string detail = std::to_string(run.NoColorValue) + (run.Exact ? " pixels" : " vertices") +
                       " without a colour value, drawn grey";
  if (!run.ColorFailure.empty()) detail += " (first: " + std::string(run.ColorFailure) + ")";
  return detail;
}

std::string PictureStatusDetail(const StartResult& run, const DrawnCounts& counts,
                                const RenderSettings& settings, const ViewState& view) {
  // The counts, settings and view matter only for triangles; an exact run is described from
  // run.Traced alone.
  std::string detail =
      run.Exact ? ExactStatusDetail(run.Traced) : DescribeLeftOut(counts, settings, view);
  const std::string color = ColorStatusDetail(run);
  if (!color.empty()) detail += (detail.empty() ? "" : "; ") + color;
  return detail;
}

namespace {

// Whether F takes both signs (or 0) at the points the last build sampled.
bool ChangesSign(const ValueGrid& grid) {
  bool below = false;
  bool above = false;
  // The bounds include GridCount + 1, so the grid must hold GridCount + 2 points along each axis.
  for (int k = 0; k <= grid.GridCountZ + 1; ++k) {
    for (int i = 0; i <= grid.GridCountX + 1; ++i) {
      for (int j = 0; j <= grid.GridCountY + 1; ++j) {
        const double v = grid.At(k, i, j);
        if (v == 0.0) return true;
        // A NaN compares false both ways and sets neither flag.
        below = below || v < 0.0;
        above = above || v > 0.0;
        if (below && above) return true;
      }
    }
  }
  return false;
}

}  // namespace

std::string WithHints(const std::string& detail, const StartResult& run,
                      const RenderSettings& settings, const ValueGrid& grid) {
  std::string text = detail;
  const auto add = [&text](const std::string& hint) {
    if (!text.empty()) text += "; ";
    text += hint;
  };
  for (const char letter : LettersInBothCases(settings.Formula)) {
    // The arithmetic expects an upper case letter: 'R' becomes 'r'.
    const char lower = static_cast<char>(letter - 'A' + 'a');
    const bool coordinate = letter == 'X' || letter == 'Y' || letter == 'Z';
    add(std::string(1, letter) + " and " + std::string(1, lower) + " are one " +
        (coordinate ? "coordinate" : "parameter") + ": letters are read in upper case");
  }
  // A message or a stop already accounts for an empty picture, so this hint is left to runs with
  // neither.
  if (!run.Exact && run.Message.empty() && !run.Stopped && run.TriangleCount == 0) {
    add(ChangesSign(grid) ? "no triangle at this lattice: tick Exact to cast a ray per pixel"
                          : "F keeps one sign at every lattice point: tick Exact to see where "
                            "it touches 0");
  }
  return text;
}

namespace {

std::string DoneOf(bool exact, int done, int total) {
  std::string text = std::to_string(done);
  text += " of ";
  text += std::to_string(total);
  text += exact ? " tiles" : " triangles";
  return text;
}

}  // namespace

std::string ProgressStatusText(bool exact, int done, int total) {
  // Only triangles have a building stage; an exact picture with total 0 would read "0 of 0 tiles".
  if (!exact && total == 0) return "building the surface";
  return (exact ? "drawing the exact picture: " : "drawing the surface: ") +
         DoneOf(exact, done, total);
}

std::string CancelledStatusText(bool exact, int done, int total, double milliseconds) {
  if (!exact && total == 0) return "cancelled while the surface was built";
  std::string text = "cancelled after ";
  text += DoneOf(exact, done, total);
  text += ", in ";
  text += Fixed(milliseconds, 0);
  text += " ms";
  return text;
}

std::string WithFramesPerSecond(const std::string& detail, double framesPerSecond) {
  // One decimal is kept even when it is zero: 29.96 gives "30.0 fps".
  const std::string rate = Fixed(framesPerSecond, 1) + " fps";
  return detail.empty() ? rate : detail + "  " + rate;
}

std::string LookStatusDetail(const PictureOptions& options) {
  if (!options.Axes || AxisNumbersFit(options)) return {};
  return "axes without numbers: the picture is under " + std::to_string(kMinSideForNumbers) +
         " pixels a side";
}

}  // namespace isoshade
