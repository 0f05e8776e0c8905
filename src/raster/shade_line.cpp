/*
 * Walks the line's pixels and advances one ramp per colour channel in step with them.
 */
#include "raster/shade_line.h"

#include <utility>

#include "raster/channel_ramp.h"
#include "raster/line_walk.h"

namespace isoshade {

void ShadeLine(ViewImages& images, PixelPoint P1, PixelPoint P2, Rgb color1, Rgb color2) {
  Bitmap24& image = images.Image;
  // A line is drawn whole or not at all.
  if (!line_walk::Inside(image, P1) || !line_walk::Inside(image, P2)) return;
  // Walk needs from.X <= to.X; the colours swap along with the ends so that each stays at its own
  // end.
  if (P2.X < P1.X) {
    std::swap(P1, P2);
    std::swap(color1, color2);
  }

  line_walk::RowCursor cursor(image);
  const int steps = line_walk::StepCount(P1, P2);
  // Both ends on one pixel: color1 is kept, color2 is ignored, and no ramp is built for zero
  // steps.
  if (steps == 0) {
    std::uint8_t* pixel = cursor.Pixel(P1.X, P1.Y);
    pixel[0] = color1.Blue;
    pixel[1] = color1.Green;
    pixel[2] = color1.Red;
    return;
  }

  ChannelRamp red(color1.Red, color2.Red, steps);
  ChannelRamp green(color1.Green, color2.Green, steps);
  ChannelRamp blue(color1.Blue, color2.Blue, steps);
  // Walk plots steps + 1 pixels, so with the first one set apart each ramp is advanced exactly
  // steps times: (0, 0) to (4, 2) plots five and advances four.
  bool first = true;
  line_walk::Walk(P1, P2, [&](int x, int y) {
    std::uint8_t* pixel = cursor.Pixel(x, y);
    if (first) {  // the start takes the first colour exactly
      first = false;
      pixel[0] = color1.Blue;
      pixel[1] = color1.Green;
      pixel[2] = color1.Red;
      return;
    }
    pixel[0] = blue.Next();
    pixel[1] = green.Next();
    pixel[2] = red.Next();
  });
}

}  // namespace isoshade
