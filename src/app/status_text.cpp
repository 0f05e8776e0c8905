#include "app/status_text.h"

#include <charconv>

#include "app/frame_pipeline.h"

namespace isoshade {

namespace {

// A non-negative time or rate with `decimals` decimals, in any locale,
// halves rounded up: the double's exact decimal expansion is written out
// whole and rounded by hand, since a tie is decided on the exact digits.
std::string Fixed(double value, int decimals) {
  // At most 309 digits before the point and 1074 after it.
  char digits[1400];
  const auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 1074);
  if (error != std::errc()) return "?";
  std::string text(digits, end);
  const std::size_t point = text.find('.');
  const bool up = text[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
  text.resize(decimals > 0 ? point + 1 + static_cast<std::size_t>(decimals) : point);
  if (!up) return text;
  for (std::size_t i = text.size(); i-- > 0;) {
    if (text[i] == '.') continue;
    if (text[i] != '9') {
      ++text[i];
      return text;
    }
    text[i] = '0';
  }
  return "1" + text;
}

}  // namespace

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
  if (result.Exact && result.Stopped) return "exact picture stopped";
  return PictureStatusText(result.Exact, 1, result.TriangleCount, milliseconds);
}

std::string ExactStatusDetail(const ExactOutcome& traced) {
  if (traced.FailedRays == 0) return {};
  return std::to_string(traced.FailedRays) +
         " rays met places where F fails, drawn as no surface (first: " +
         std::string(traced.Failure) + ")";
}

std::string PictureStatusDetail(const StartResult& run, const DrawnCounts& counts,
                                const RenderSettings& settings, const ViewState& view) {
  return run.Exact ? ExactStatusDetail(run.Traced) : DescribeLeftOut(counts, settings, view);
}

std::string WithFramesPerSecond(const std::string& detail, double framesPerSecond) {
  const std::string rate = Fixed(framesPerSecond, 1) + " fps";
  return detail.empty() ? rate : detail + "  " + rate;
}

}  // namespace isoshade
