/*
 * Gathers colour statistics from the frames, then fixes a palette and a way to look colours up in
 * it. Count feeds two records at once: a list of distinct colours, given up at the 257th, and
 * per-bin counts and channel sums, which are kept from the first pixel so that no frame needs
 * recounting when the list overflows. Choose works from the record that tooMany_ selects, and
 * Index follows the same flag. Counting more pixels after Choose would therefore put the two out
 * of step.
 */
#include "io/gif_palette.h"

#include <algorithm>

namespace isoshade {

namespace {

// Count and Index both build their keys here, so equal colours compare equal: red 255, green 128,
// blue 0 gives 0xFF8000.
std::uint32_t Pack(Rgb c) {
  return static_cast<std::uint32_t>(c.Red) << 16 | static_cast<std::uint32_t>(c.Green) << 8 |
         c.Blue;
}

// A box of bins, by its bounds in 5-bit channel values (inclusive).
struct Box {
  // Axis 0 is red, 1 green and 2 blue, the order of BinOf's arguments.
  int Low[3];
  int High[3];
  std::uint64_t Pixels = 0;
};

// Takes channels already cut to 5 bits and must keep the layout of Bin, which fills the tables:
// (31, 0, 1) gives 31 * 1024 + 1 = 31745.
int BinOf(int r, int g, int b) { return r << 10 | g << 5 | b; }

}  // namespace

GifPalette::GifPalette()
    : count_(kBins, 0), sumRed_(kBins, 0), sumGreen_(kBins, 0), sumBlue_(kBins, 0) {}

void GifPalette::Count(const std::uint8_t* bgr, int width, int height, int stride) {
  for (int y = 0; y < height; ++y) {
    // The stride is in bytes and may include row padding; widening y first keeps the product from
    // overflowing int in large pictures.
    const std::uint8_t* pixel = bgr + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x, pixel += 3) {
      const Rgb color{pixel[2], pixel[1], pixel[0]};
      const int bin = Bin(color);
      ++count_[static_cast<std::size_t>(bin)];
      sumRed_[static_cast<std::size_t>(bin)] += color.Red;
      sumGreen_[static_cast<std::size_t>(bin)] += color.Green;
      sumBlue_[static_cast<std::size_t>(bin)] += color.Blue;
      if (tooMany_) continue;
      const std::uint32_t packed = Pack(color);
      // Runs of one colour are common: look at the last one first.
      if (!exact_.empty() && exact_.back() == packed) continue;
      if (std::find(exact_.begin(), exact_.end(), packed) != exact_.end()) continue;
      // The colour is not in the full list, so it is the 257th: the list is dropped, and from here
      // on only the bins count.
      if (exact_.size() == 256) {
        tooMany_ = true;
        exact_.clear();
        continue;
      }
      exact_.push_back(packed);
    }
  }
}

void GifPalette::Choose() {
  colors_.clear();
  if (!tooMany_) {
    // Once sorted, a colour's position here is also its palette index, which the binary search in
    // Index relies on.
    std::sort(exact_.begin(), exact_.end());
    for (const std::uint32_t c : exact_) {
      colors_.push_back(Rgb{static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                            static_cast<std::uint8_t>(c)});
    }
    // With nothing counted the palette still gets one entry, so the clamp in Index never goes
    // below 0.
    if (colors_.empty()) colors_.push_back(Rgb{});
    return;
  }

  // Median cut over the bins.
  const auto pixelsIn = [this](const Box& box) {
    std::uint64_t pixels = 0;
    for (int r = box.Low[0]; r <= box.High[0]; ++r)
      for (int g = box.Low[1]; g <= box.High[1]; ++g)
        for (int b = box.Low[2]; b <= box.High[2]; ++b)
          pixels += count_[static_cast<std::size_t>(BinOf(r, g, b))];
    return pixels;
  };
  // Shrinks a box to the bins that hold pixels.
  const auto shrink = [this](Box& box) {
    // The bounds start inverted so that the first occupied bin sets both ends.
    int low[3] = {31, 31, 31}, high[3] = {0, 0, 0};
    for (int r = box.Low[0]; r <= box.High[0]; ++r)
      for (int g = box.Low[1]; g <= box.High[1]; ++g)
        for (int b = box.Low[2]; b <= box.High[2]; ++b) {
          if (count_[static_cast<std::size_t>(BinOf(r, g, b))] == 0) continue;
          const int v[3] = {r, g, b};
          for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], v[c]);
            high[c] = std::max(high[c], v[c]);
          }
        }
    for (int c = 0; c < 3; ++c) {
      box.Low[c] = low[c];
      box.High[c] = high[c];
    }
  };

  std::vector<Box> boxes;
  Box all{{0, 0, 0}, {31, 31, 31}, 0};
  shrink(all);
  all.Pixels = pixelsIn(all);
  boxes.push_back(all);
  while (boxes.size() < 256) {
    // The box most worth splitting: pixels times widest range.
    int best = -1;
    int bestAxis = 0;
    double bestScore = 0.0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const Box& box = boxes[i];
      for (int c = 0; c < 3; ++c) {
        const int range = box.High[c] - box.Low[c];
        const double score = static_cast<double>(box.Pixels) * range;
        // A range of 0 cannot be cut. Otherwise 1000 pixels over a range of 3 (3000) win against
        // 500 over a range of 5 (2500); on a tie the earlier box stays.
        if (range > 0 && score > bestScore) {
          bestScore = score;
          best = static_cast<int>(i);
          bestAxis = c;
        }
      }
    }
    if (best < 0) break;  // every box is a single bin
    Box box = boxes[static_cast<std::size_t>(best)];
    // Pixels per slice along the axis, then the weighted median.
    std::vector<std::uint64_t> slice(32, 0);
    for (int r = box.Low[0]; r <= box.High[0]; ++r)
      for (int g = box.Low[1]; g <= box.High[1]; ++g)
        for (int b = box.Low[2]; b <= box.High[2]; ++b) {
          const int v[3] = {r, g, b};
          slice[static_cast<std::size_t>(v[bestAxis])] +=
              count_[static_cast<std::size_t>(BinOf(r, g, b))];
        }
    std::uint64_t below = 0;
    int cut = box.Low[bestAxis];
    // Stopping short of High leaves the upper half at least one slice. With 10, 50 and 40 pixels
    // in slices 4, 5 and 6, twice the running sum is 20, then 120, which reaches 100, so the cut
    // falls after 5.
    for (int v = box.Low[bestAxis]; v < box.High[bestAxis]; ++v) {
      below += slice[static_cast<std::size_t>(v)];
      cut = v;
      if (2 * below >= box.Pixels) break;
    }
    Box lower = box, upper = box;
    lower.High[bestAxis] = cut;
    upper.Low[bestAxis] = cut + 1;
    // A shrunk box has pixels at both ends of each axis, so neither half of a later cut can be
    // empty. It also keeps the ranges in the score honest.
    shrink(lower);
    shrink(upper);
    lower.Pixels = pixelsIn(lower);
    upper.Pixels = pixelsIn(upper);
    boxes[static_cast<std::size_t>(best)] = lower;
    boxes.push_back(upper);
  }

  for (const Box& box : boxes) {
    std::uint64_t n = 0, red = 0, green = 0, blue = 0;
    for (int r = box.Low[0]; r <= box.High[0]; ++r)
      for (int g = box.Low[1]; g <= box.High[1]; ++g)
        for (int b = box.Low[2]; b <= box.High[2]; ++b) {
          const std::size_t bin = static_cast<std::size_t>(BinOf(r, g, b));
          n += count_[bin];
          red += sumRed_[bin];
          green += sumGreen_[bin];
          blue += sumBlue_[bin];
        }
    if (n == 0) continue;
    // Adding n / 2 rounds to nearest: a sum of 7 over 2 pixels gives (7 + 1) / 2 = 4.
    colors_.push_back(Rgb{static_cast<std::uint8_t>((red + n / 2) / n),
                          static_cast<std::uint8_t>((green + n / 2) / n),
                          static_cast<std::uint8_t>((blue + n / 2) / n)});
  }
  if (colors_.empty()) colors_.push_back(Rgb{});

  // Each bin to the palette entry nearest its pixels' mean (its centre when
  // it holds none).
  binIndex_.assign(kBins, 0);
  // Working out the nearest entry for each bin once turns Index into a single table read per
  // pixel.
  for (int bin = 0; bin < kBins; ++bin) {
    const std::size_t b = static_cast<std::size_t>(bin);
    int r = ((bin >> 10) & 31) * 8 + 4, g = ((bin >> 5) & 31) * 8 + 4, bl = (bin & 31) * 8 + 4;
    if (count_[b] > 0) {
      r = static_cast<int>(sumRed_[b] / count_[b]);
      g = static_cast<int>(sumGreen_[b] / count_[b]);
      bl = static_cast<int>(sumBlue_[b] / count_[b]);
    }
    int bestIndex = 0;
    // Larger than any possible distance (3 * 255 * 255 = 195075), so the first entry is always
    // taken; on a tie the lower index stays.
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < colors_.size(); ++i) {
      const int dr = r - colors_[i].Red, dg = g - colors_[i].Green, db = bl - colors_[i].Blue;
      const int distance = dr * dr + dg * dg + db * db;
      if (distance < bestDistance) {
        bestDistance = distance;
        bestIndex = static_cast<int>(i);
      }
    }
    binIndex_[b] = static_cast<std::uint8_t>(bestIndex);
  }
}

std::uint8_t GifPalette::Index(Rgb color) const {
  if (!tooMany_) {
    // A counted colour is found exactly. One that was never counted gets the next larger packed
    // value, or the last entry when there is none.
    const auto at = std::lower_bound(exact_.begin(), exact_.end(), Pack(color));
    const auto index = std::min<std::ptrdiff_t>(at - exact_.begin(),
                                                static_cast<std::ptrdiff_t>(colors_.size()) - 1);
    return static_cast<std::uint8_t>(index);
  }
  return binIndex_[static_cast<std::size_t>(Bin(color))];
}

}  // namespace isoshade
