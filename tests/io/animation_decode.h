// Test support: the frames of an animated WebP or GIF decoded by the
// libraries' own decoders, as 24-bit bitmaps.
#pragma once

#include <gif_lib.h>
#include <webp/demux.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "raster/bitmap24.h"

namespace isoshade::test {

// Reads a whole animation file into memory, so that tests can compare its size, frames and delays
// with what they wrote. Both decoders fill the same structure, with one delay in milliseconds for
// each frame and pixels turned into the blue, green, red order of Bitmap24. They append to Frames
// and DelaysMs without clearing them, so a structure used for a second file must be reset first.
struct DecodedAnimation {
  int Width = 0;
  int Height = 0;
  std::vector<Bitmap24> Frames;
  std::vector<int> DelaysMs;
};

// A file that cannot be opened gives an empty vector, the same as an empty file.
inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// False when the file is no animated WebP the decoder accepts.
inline bool DecodeWebP(const std::string& path, DecodedAnimation& result) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  // WebPData only points at the bytes, so the vector must outlive the decoder.
  WebPData data{bytes.data(), bytes.size()};
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return false;
  options.color_mode = MODE_RGBA;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  if (decoder == nullptr) return false;
  WebPAnimInfo info;
  WebPAnimDecoderGetInfo(decoder, &info);
  result.Width = static_cast<int>(info.canvas_width);
  result.Height = static_cast<int>(info.canvas_height);
  int previous = 0;
  while (WebPAnimDecoderHasMoreFrames(decoder)) {
    // The decoder owns this buffer and reuses it for the next frame, which is why the pixels are
    // copied out within the loop.
    std::uint8_t* rgba = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder, &rgba, &timestamp)) break;
    Bitmap24 frame(result.Width, result.Height);
    for (int y = 0; y < result.Height; ++y) {
      for (int x = 0; x < result.Width; ++x) {
        // Four bytes a pixel with no padding between rows: at width 61, pixel (2, 1) starts at
        // byte 4 * (61 + 2) = 252. The cast keeps the product out of int range limits.
        const std::uint8_t* in = rgba + 4 * (static_cast<std::size_t>(y) * result.Width + x);
        std::uint8_t* out = frame.Row(y) + 3 * x;
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
      }
    }
    result.Frames.push_back(std::move(frame));
    // The decoder gives the time at which a frame ends, counted from the start of the animation.
    // End times of 50, 100 and 150 therefore give three delays of 50.
    result.DelaysMs.push_back(timestamp - previous);
    previous = timestamp;
  }
  WebPAnimDecoderDelete(decoder);
  return true;
}

// False when giflib cannot read the file.
inline bool DecodeGif(const std::string& path, DecodedAnimation& result) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) return false;
  if (DGifSlurp(gif) == GIF_ERROR) {
    DGifCloseFile(gif, &error);
    return false;
  }
  result.Width = gif->SWidth;
  result.Height = gif->SHeight;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    // A frame's own colour map takes precedence over the one shared by the whole file.
    const ColorMapObject* map =
        image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
    Bitmap24 frame(result.Width, result.Height);
    for (int y = 0; y < image.ImageDesc.Height; ++y) {
      for (int x = 0; x < image.ImageDesc.Width; ++x) {
        const GifColorType c =
            map->Colors[image.RasterBits[static_cast<std::size_t>(y) * image.ImageDesc.Width + x]];
        // A GIF frame may cover only part of the screen, so its pixels are moved by the frame's
        // left and top offsets. Frames are not laid over the ones before them.
        std::uint8_t* out = frame.Row(y + image.ImageDesc.Top) + 3 * (x + image.ImageDesc.Left);
        out[0] = c.Blue;
        out[1] = c.Green;
        out[2] = c.Red;
      }
    }
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    // GIF counts delays in hundredths of a second, so 10 becomes 100 ms. A frame without a control
    // block gets 0.
    result.DelaysMs.push_back(control.DelayTime * 10);
    result.Frames.push_back(std::move(frame));
  }
  DGifCloseFile(gif, &error);
  return true;
}

}  // namespace isoshade::test
