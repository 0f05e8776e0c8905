// The visible picture on screen. In: the engine's 24-bit bitmap (not owned;
// it must outlive the widget). Out: its pixels painted from (0, 0) of the
// widget, read from the engine's memory on every paint.
#pragma once

#include <QImage>
#include <QWidget>

#include "raster/bitmap24.h"

namespace isoshade {

class PictureView final : public QWidget {
 public:
  PictureView(const Bitmap24& bitmap, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Bitmap24& bitmap_;
  // The part of the bitmap being painted, in the 32-bit form the window
  // system takes as it is (painting the 24-bit form converts it pixel by
  // pixel at more than twice the cost). Kept between paints.
  QImage shown_;
};

}  // namespace isoshade
