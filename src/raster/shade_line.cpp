#include "raster/shade_line.h"

#include <cmath>
#include <utility>

#include "raster/line_walk.h"

namespace isoshade {

namespace {

// Rounds a running channel value to a byte, an exact half going to the even
// neighbour (the default rounding mode). The sums stay within a tiny error
// of 0..255; the clamp only keeps the conversion defined.
std::uint8_t ChannelByte(float value) {
  const float rounded = std::nearbyint(value);
  if (!(rounded > 0.0f)) return 0;
  if (rounded > 255.0f) return 255;
  return static_cast<std::uint8_t>(rounded);
}

// One colour channel along the line, carried in single precision: the
// increments and every running sum are rounded to 4-byte floats, which
// decides the rounding ties of the pixels.
struct ChannelRamp {
  ChannelRamp(std::uint8_t first, std::uint8_t last, int steps)
      : Value(static_cast<float>(first)),
        Increment(static_cast<float>(static_cast<int>(last) - static_cast<int>(first)) /
                  static_cast<float>(steps)) {}

  std::uint8_t Next() {
    Value = Value + Increment;
    return ChannelByte(Value);
  }

  float Value;
  float Increment;
};

}  // namespace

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
