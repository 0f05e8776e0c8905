// The visible picture on screen. In: the engine's 24-bit bitmap (not owned;
// it must outlive the widget). Out: its pixels painted from (0, 0) of the
// widget, read straight from the engine's memory on every paint.
#pragma once

#include <QImage>
#include <QWidget>

#include "raster/bitmap24.h"

namespace isoshade {

class PictureView final : public QWidget {
 public:
  PictureView(const Bitmap24& bitmap, QWidget* parent);

  // The bitmap as a toolkit image sharing the engine's memory (no copy).
  // Valid until the bitmap is set up again.
  QImage Picture() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Bitmap24& bitmap_;
};

}  // namespace isoshade
