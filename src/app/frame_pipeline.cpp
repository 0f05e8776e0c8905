#include "app/frame_pipeline.h"

namespace isoshade {

FrameResult RunFramePipeline(const PanelFields& panel, const PictureOptions& options,
                             EngineContext& context, KeptSurface& kept, ProgressHook keepGoing,
                             std::size_t memoryLimit, int exactStep) {
  RunPlan plan;
  plan.Form = PassForm::Banded;
  plan.Progress = keepGoing;
  plan.Kept = &kept;
  plan.MemoryLimit = memoryLimit;
  plan.ExactStep = exactStep;
  return RunStages(panel, options, context, plan);
}

std::string DescribeLeftOut(const DrawnCounts& counts, const RenderSettings& settings,
                            const ViewState& view) {
  if (counts.AtEye + counts.PastEdge == 0) return {};
  std::string text = std::to_string(counts.Drawn) + " drawn";
  const Vector3D& eye = view.Eye;
  const bool eyeInBox = eye.X >= settings.DefX1 && eye.X <= settings.DefX2 &&
                        eye.Y >= settings.DefY1 && eye.Y <= settings.DefY2 &&
                        eye.Z >= settings.DefZ1 && eye.Z <= settings.DefZ2;
  // Depth cuts triangles at a near plane and at the picture's edge instead
  // of leaving them out, so it is what draws them: the text says so.
  if (counts.Drawn == 0 && counts.AtEye > 0 && eyeInBox)
    return text + ": the eye is inside the box; tick Depth to see inside";
  if (counts.AtEye > 0) {
    text += ", " + std::to_string(counts.AtEye) + " left out at the eye's plane";
  }
  if (counts.PastEdge > 0) {
    text += ", " + std::to_string(counts.PastEdge) + " left out past the picture's edge";
  }
  return text + "; tick Depth to draw them";
}

}  // namespace isoshade
