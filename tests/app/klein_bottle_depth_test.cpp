// The Klein bottle zoomed on its throat, drawn with Depth: where the
// lattice's samples alternate in sign round a face (a saddle, here on the
// curve along which the bottle passes through itself), the cube pass leaves
// holes and parts the two crossing sheets, and the picture showed the
// background through them. Every pixel centre well inside such a face's
// quadrilateral (through its four edge crossings, projected here
// independently of the drawing) must show the surface; and (below) no
// pixel of the zoomed picture, which the surface fills, shows the
// background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/frame_pipeline.h"
#include "app/read_scene.h"
#include "app/run_scene.h"
#include "view/project_central.h"
#include "view/to_screen_plane.h"

namespace isoshade {
namespace {

const std::string kZoomX1 = "-2";
const std::string kZoomX2 = "1";
const std::string kZoomY1 = "-1";
const std::string kZoomY2 = "2";

struct ScreenPoint2 {
  double X, Y;
};

// Where a lattice point with fractional indices lands in the picture,
// unrounded.
std::optional<ScreenPoint2> ToPicture(const EngineContext& context, double i, double j, double k) {
  const ViewState& view = context.View;
  const Vector3D p{view.StepX * i + context.Settings.DefX1, view.StepY * j + context.Settings.DefY1,
                   view.StepZ * k + context.Settings.DefZ1};
  const std::optional<Vector3D> projected = ProjectCentral(view, p);
  if (!projected) return std::nullopt;
  const ScreenPoint s = ToScreenPlane(view, *projected);
  return ScreenPoint2{view.MapScaleX * s.U + view.MapOffsetX,
                      view.MapOffsetY - view.MapScaleY * s.V};
}

// Twice the signed area of (a, b, p).
double Orient(ScreenPoint2 a, ScreenPoint2 b, ScreenPoint2 p) {
  return (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X);
}

// p lies inside triangle (a, b, c) at least `margin` pixels from each side.
bool WellInside(ScreenPoint2 a, ScreenPoint2 b, ScreenPoint2 c, ScreenPoint2 p, double margin) {
  const double area = Orient(a, b, c);
  if (area == 0.0) return false;
  const double sign = area > 0 ? 1.0 : -1.0;
  const ScreenPoint2 corners[3] = {a, b, c};
  for (int m = 0; m < 3; ++m) {
    const ScreenPoint2 u = corners[m];
    const ScreenPoint2 v = corners[(m + 1) % 3];
    const double length = std::hypot(v.X - u.X, v.Y - u.Y);
    if (sign * Orient(u, v, p) < margin * length) return false;
  }
  return true;
}

// The gallery's Klein bottle in the window of a few wheel notches onto
// its throat.
Scene ZoomedKleinBottle() {
  Scene scene;
  EXPECT_EQ(ReadSceneFile(ISOSHADE_GALLERY_DIR "/klein_bottle.toml", scene).Message, "");
  scene.Fields.EditX1 = kZoomX1;
  scene.Fields.EditX2 = kZoomX2;
  scene.Fields.EditY1 = kZoomY1;
  scene.Fields.EditY2 = kZoomY2;
  return scene;
}

TEST(KleinBottleDepthTest, ZoomedOnTheThroatNoSaddleFaceShowsTheBackground) {
  const Scene scene = [] {
    Scene zoomed = ZoomedKleinBottle();
    zoomed.Picture.Depth = true;
    return zoomed;
  }();
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  ASSERT_EQ(RunScene(scene, *context).Message, "");

  const ValueGrid& grid = context->Grid;
  const int last[3] = {grid.GridCountX + 1, grid.GridCountY + 1, grid.GridCountZ + 1};
  const Bitmap24& image = context->Images.Image;
  int checked = 0;
  int background = 0;
  int saddles = 0;
  // Every inner face, as (lowest corner, the two axes it spans).
  for (int axis = 0; axis < 3; ++axis) {
    const int a = (axis + 1) % 3;
    const int b = (axis + 2) % 3;
    int at[3];
    for (at[2] = 0; at[2] <= last[2]; ++at[2]) {
      for (at[0] = 0; at[0] <= last[0]; ++at[0]) {
        for (at[1] = 0; at[1] <= last[1]; ++at[1]) {
          if (at[axis] == 0 || at[axis] >= last[axis] || at[a] >= last[a] || at[b] >= last[b])
            continue;
          // Corners round the face and their values.
          int corner[4][3];
          double f[4];
          for (int m = 0; m < 4; ++m) {
            std::copy(at, at + 3, corner[m]);
            if (m == 1 || m == 2) ++corner[m][a];
            if (m == 2 || m == 3) ++corner[m][b];
            f[m] = grid.At(corner[m][2], corner[m][0], corner[m][1]);
          }
          const bool above = f[0] > 0.0;
          if ((f[1] > 0.0) == above || (f[2] > 0.0) != above || (f[3] > 0.0) == above) continue;
          ++saddles;
          // The crossing on each side, by linear interpolation.
          ScreenPoint2 q[4];
          bool placed = true;
          for (int m = 0; m < 4; ++m) {
            const int n = (m + 1) % 4;
            const double s = f[m] / (f[m] - f[n]);
            double g[3];
            for (int c = 0; c < 3; ++c) g[c] = corner[m][c] + (corner[n][c] - corner[m][c]) * s;
            const std::optional<ScreenPoint2> p = ToPicture(*context, g[0], g[1], g[2]);
            if (!p) placed = false;
            if (p) q[m] = *p;
          }
          if (!placed) continue;
          const int x0 = std::max(0, static_cast<int>(std::min({q[0].X, q[1].X, q[2].X, q[3].X})));
          const int x1 = std::min(image.Width() - 1,
                                  static_cast<int>(std::max({q[0].X, q[1].X, q[2].X, q[3].X})) + 1);
          const int y0 = std::max(0, static_cast<int>(std::min({q[0].Y, q[1].Y, q[2].Y, q[3].Y})));
          const int y1 = std::min(image.Height() - 1,
                                  static_cast<int>(std::max({q[0].Y, q[1].Y, q[2].Y, q[3].Y})) + 1);
          for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
              const ScreenPoint2 p{1.0 * x, 1.0 * y};
              if (!WellInside(q[0], q[1], q[2], p, 0.5) && !WellInside(q[0], q[2], q[3], p, 0.5))
                continue;
              ++checked;
              const std::uint8_t* pixel = image.Row(y) + 3 * x;
              if (pixel[0] == 230 && pixel[1] == 255 && pixel[2] == 255) {
                ++background;
                ADD_FAILURE() << "background at (" << x << ", " << y << ")";
              }
            }
          }
        }
      }
    }
  }
  EXPECT_GT(saddles, 40);
  EXPECT_GT(checked, 100) << "the throat's saddle faces cover pixels";
  EXPECT_EQ(background, 0);
}

// The same zoom, which the surface fills to every edge, drawn as the
// desktop program's frames draw it: without Depth the triangles reaching
// past the picture's edge are left out (a ragged border of background) and
// the status says that Depth draws them; with Depth nothing is left out and
// no pixel shows the background: not at the border, and not in the throat,
// where the pass parts the two sheets crossing along the double curve into
// a channel one could see through.
TEST(KleinBottleDepthTest, ZoomedWithoutDepthTheBorderIsRaggedAndTheStatusPointsToDepth) {
  const Scene scene = ZoomedKleinBottle();
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  context->View.Surface = scene.Color;
  KeptSurface kept;
  for (const bool depth : {false, true}) {
    SCOPED_TRACE(depth ? "with Depth" : "without Depth");
    PictureOptions options;
    options.Depth = depth;
    const FrameResult frame = RunFramePipeline(scene.Fields, options, *context, kept);
    ASSERT_EQ(frame.Run.Message, "");
    const Bitmap24& image = context->Images.Image;
    int border = 0;
    int background = 0;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        const std::uint8_t* pixel = image.Row(y) + 3 * x;
        if (pixel[0] != 230 || pixel[1] != 255 || pixel[2] != 255) continue;
        ++background;
        if (x == 0 || y == 0 || x + 1 == image.Width() || y + 1 == image.Height()) ++border;
      }
    }
    const std::string leftOut = DescribeLeftOut(frame.Run.Counts, context->Settings, context->View);
    if (depth) {
      EXPECT_EQ(frame.Run.Counts.PastEdge, 0);
      EXPECT_EQ(leftOut, "");
      EXPECT_EQ(background, 0) << "neither at the border nor in the throat";
    } else {
      EXPECT_GT(frame.Run.Counts.PastEdge, 1000);
      EXPECT_TRUE(leftOut.ends_with("left out past the picture's edge; tick Depth to draw them"))
          << leftOut;
      EXPECT_GT(border, 100);
    }
  }
}

}  // namespace
}  // namespace isoshade
