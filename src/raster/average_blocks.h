// In: a picture drawn at n times the size (n x n pixels for each pixel of
// the result). Out: each n x n block averaged into one pixel of `small`.
#pragma once

#include "raster/bitmap24.h"

namespace isoshade {

// The average is taken in linear light: each channel byte is read as an
// sRGB value, turned into light intensity, the n*n intensities averaged and
// the mean turned back into the nearest byte. So a pixel half covered by a
// dark surface on a light background looks as bright as the two halves do
// together (a plain average of the bytes makes edges look too dark). All in
// integers after a table of 256 intensities, so reproducible everywhere.
// Reads large's top-left small.Width()*n x small.Height()*n pixels, which
// the caller provides; n is 2, 3 or 4, and with 1 the pixels are copied.
void AverageBlocks(const Bitmap24& large, int n, Bitmap24& small);

// The intensity of a channel byte in 0..65535, and the byte whose
// intensity is nearest to a given one: the two directions of the table.
int LinearOfByte(int byte);
int ByteOfLinear(int linear);

}  // namespace isoshade
