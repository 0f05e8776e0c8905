#include "app/status_text.h"

#include <charconv>

#include "app/frame_pipeline.h"

namespace isoshade {

namespace {

// A non-negative time or rate with `decimals` decimals, in any locale.
std::string Fixed(double value, int decimals) {
  char digits[64];
  const auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  return error == std::errc() ? std::string(digits, end) : std::string("?");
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
