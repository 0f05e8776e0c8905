#include "raster/shade_line.h"

#include <utility>

#include "raster/channel_ramp.h"
#include "raster/line_walk.h"

namespace isoshade {

void ShadeLine(ViewImages& images, PixelPoint P1, PixelPoint P2, std::uint8_t red1,
               std::uint8_t green1, std::uint8_t blue1, std::uint8_t red2, std::uint8_t green2,
               std::uint8_t blue2) {
  Bitmap24& image = images.Image;
  // A line is drawn whole or not at all.
  if (!line_walk::Inside(image, P1) || !line_walk::Inside(image, P2)) return;
  if (P2.X < P1.X) {
    std::swap(P1, P2);
    std::swap(red1, red2);
    std::swap(green1, green2);
    std::swap(blue1, blue2);
  }

  line_walk::RowCursor cursor(image);
  const int steps = line_walk::StepCount(P1, P2);
  if (steps == 0) {
    std::uint8_t* pixel = cursor.Pixel(P1.X, P1.Y);
    pixel[0] = blue1;
    pixel[1] = green1;
    pixel[2] = red1;
    return;
  }

  ChannelRamp red(red1, red2, steps);
  ChannelRamp green(green1, green2, steps);
  ChannelRamp blue(blue1, blue2, steps);
  bool first = true;
  line_walk::Walk(P1, P2, [&](int x, int y) {
    std::uint8_t* pixel = cursor.Pixel(x, y);
    if (first) {  // the start takes the first colour exactly
      first = false;
      pixel[0] = blue1;
      pixel[1] = green1;
      pixel[2] = red1;
      return;
    }
    pixel[0] = blue.Next();
    pixel[1] = green.Next();
    pixel[2] = red.Next();
  });
}

}  // namespace isoshade
