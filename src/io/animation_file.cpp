/*
 * Turns a caller's frame source into an animated WebP, a looping GIF or a folder of numbered PNG
 * files. WriteAnimation checks the numbers and hands over to one of three writers, which pull
 * frames one at a time through CheckedFrame and ask the progress callback whether to go on. Errors
 * travel as strings: an empty one means success, and the first other one ends the run. The WebP
 * writer encodes in memory and touches the disk last, the GIF writer reads the frames twice, and
 * the PNG writer stores hidden files and renames them at the end.
 */
#include "io/animation_file.h"

#include <gif_lib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "io/atomic_file_write.h"
#include "io/gif_encoder.h"
#include "io/gif_palette.h"
#include "io/png_file.h"
#include "io/temporary_files.h"

namespace isoshade {

namespace {

// Folds only the ASCII capitals of text, so suffix must be given in lower case: ".GIF" matches
// ".gif", but a suffix of ".GIF" would match nothing.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = text[text.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

// The pointer is cleared before the call, so a source that reports success without setting it is
// caught by the size check instead of leaving the previous frame in use. The frame stays the
// source's; the writers are done with it before they ask for the next. Messages count from 1, so
// index 0 is "frame 1".
std::string CheckedFrame(const FrameSource& source, int index, int width, int height,
                         const Bitmap24*& frame) {
  frame = nullptr;
  std::string message = source(index, frame);
  if (!message.empty()) return message;
  if (frame == nullptr || frame->Width() != width || frame->Height() != height) {
    return "frame " + std::to_string(index + 1) + " has another size than the first";
  }
  return {};
}

// ---- WebP: lossless frames into libwebp's animation encoder.

struct WebPEncoderFree {
  void operator()(WebPAnimEncoder* encoder) const { WebPAnimEncoderDelete(encoder); }
};

// Encodes the whole animation in memory first, so a failed frame or a cancel ends the run before a
// file is opened.
std::string WriteWebP(const std::string& path, int width, int height, int fps, int frames,
                      const FrameSource& source, const FrameProgress& progress) {
  WebPAnimEncoderOptions options;
  if (!WebPAnimEncoderOptionsInit(&options)) return WriteFailure(path, "WebP library mismatch");
  options.anim_params.loop_count = 0;  // loop for ever
  options.allow_mixed = 0;             // every frame lossless
  std::unique_ptr<WebPAnimEncoder, WebPEncoderFree> encoder(
      WebPAnimEncoderNew(width, height, &options));
  if (!encoder) return WriteFailure(path, "out of memory");

  WebPConfig config;
  if (!WebPConfigInit(&config)) return WriteFailure(path, "WebP library mismatch");
  // Lossless at the lowest effort: the encoder, not the drawing, is the
  // slow part of an animation (level 0 encodes a 500 x 500 frame three
  // times faster than level 1), and shaded surfaces on a flat background
  // compress well even so.
  WebPConfigLosslessPreset(&config, 0);
  config.exact = 1;

  WebPPicture picture;
  if (!WebPPictureInit(&picture)) return WriteFailure(path, "WebP library mismatch");
  // Must be set before WebPPictureAlloc, which then makes an ARGB buffer. The default YUV buffer
  // halves the colour resolution and would spoil a lossless picture.
  picture.use_argb = 1;
  picture.width = width;
  picture.height = height;
  if (!WebPPictureAlloc(&picture)) return WriteFailure(path, "out of memory");

  std::string message;
  int timestamp = 0;
  for (int i = 0; i < frames && message.empty(); ++i) {
    const Bitmap24* frame = nullptr;
    message = CheckedFrame(source, i, width, height, frame);
    if (!message.empty()) break;
    // The bitmap's rows are blue, green, red: the byte order WebP calls BGR.
    if (!WebPPictureImportBGR(&picture, frame->Data(), frame->Stride())) {
      message = WriteFailure(path, "out of memory");
      break;
    }
    if (!WebPAnimEncoderAdd(encoder.get(), &picture, timestamp, &config)) {
      message = WriteFailure(path, WebPAnimEncoderGetError(encoder.get()));
      break;
    }
    // The end of this frame and the start of the next, in milliseconds. Working from the index
    // keeps the rounding from adding up: at 30 frames a second the values are 33, 66, 100, where
    // adding 33 each time would give 99. The product is taken in long long because it passes the
    // int range after about 2.1 million frames.
    timestamp = static_cast<int>((static_cast<long long>(i + 1) * 1000) / fps);
    if (progress && !progress(i + 1, frames)) message = kAnimationCancelled;
  }
  // Failures inside the loop break rather than return so that they reach this call; unlike the
  // encoder, the picture has no owner that frees it.
  WebPPictureFree(&picture);
  if (!message.empty()) return message;

  WebPData data;
  WebPDataInit(&data);
  // A null frame tells the encoder that no more follow. Its timestamp is the end of the last
  // frame, which gives that frame its duration.
  if (!WebPAnimEncoderAdd(encoder.get(), nullptr, timestamp, nullptr) ||
      !WebPAnimEncoderAssemble(encoder.get(), &data)) {
    return WriteFailure(path, WebPAnimEncoderGetError(encoder.get()));
  }
  message = WriteFileAtomically(path, [&data](std::FILE* stream) -> std::string {
    if (std::fwrite(data.bytes, 1, data.size, stream) != data.size) return std::strerror(errno);
    return {};
  });
  WebPDataClear(&data);
  return message;
}

// ---- GIF: one palette for all frames, chosen in a first pass over them.

int WriteToStream(GifFileType* gif, const GifByteType* bytes, int length) {
  // UserData is the stream given to EGifOpen. A count short of length makes giflib report a write
  // error.
  auto* stream = static_cast<std::FILE*>(gif->UserData);
  return static_cast<int>(std::fwrite(bytes, 1, static_cast<std::size_t>(length), stream));
}

std::string GifError(int code) {
  const char* text = GifErrorString(code);
  return text != nullptr ? text : "GIF encoding failed";
}

// The palette must be known before the first pixel is written, so the source is run through twice:
// once to count colours, once to write indices into the chosen palette.
std::string WriteGif(const std::string& path, int width, int height, int fps, int frames,
                     const FrameSource& source, const FrameProgress& progress) {
  // GIF stores width and height in 16 bits each.
  if (width > 65535 || height > 65535) return WriteFailure(path, "too large for a GIF");
  auto palette = std::make_unique<GifPalette>();
  for (int i = 0; i < frames; ++i) {
    const Bitmap24* frame = nullptr;
    const std::string message = CheckedFrame(source, i, width, height, frame);
    if (!message.empty()) return message;
    palette->Count(frame->Data(), width, height, frame->Stride());
    // The first pass is half the work.
    if (progress && !progress(i / 2, frames)) return std::string(kAnimationCancelled);
  }
  palette->Choose();

  const std::vector<Rgb>& colors = palette->Colors();
  const GifTableSize size = GifColorTableSize(static_cast<int>(colors.size()));
  const int tableSize = size.Entries;
  const int bits = size.Bits;
  // GifMakeMapObject takes only a power of two as its count, so the table may be longer than the
  // palette. The entries past the last colour stay black: 200 colours in a table of 256 leave 56
  // of them.
  std::vector<GifColorType> table(static_cast<std::size_t>(tableSize), GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < colors.size(); ++i) {
    table[i] = GifColorType{colors[i].Red, colors[i].Green, colors[i].Blue};
  }
  const int delay = GifFrameDelay(fps);
  // Lives outside the body because WriteFileAtomically wraps what the body returns in "cannot
  // write ...". A frame's message or a cancel is kept here and returned unwrapped.
  std::string frameMessage;
  std::string message = WriteFileAtomically(path, [&](std::FILE* stream) -> std::string {
    int error = 0;
    GifFileType* gif = EGifOpen(stream, WriteToStream, &error);
    if (gif == nullptr) return GifError(error);
    ColorMapObject* map = GifMakeMapObject(tableSize, table.data());
    // Frees the map and the encoder on each way out after a successful EGifOpen. The code is taken
    // by value, so gif->Error is read before EGifCloseFile frees gif. The stream is left open,
    // since WriteFileAtomically closes it.
    const auto fail = [&](int code) {
      GifFreeMapObject(map);
      int ignored = 0;
      EGifCloseFile(gif, &ignored);
      return GifError(code);
    };
    if (map == nullptr) return fail(E_GIF_ERR_NOT_ENOUGH_MEM);
    // The loop and frame delay extensions below belong to GIF89a, so the header must name that
    // version.
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, width, height, bits, 0, map) == GIF_ERROR) return fail(gif->Error);
    // Loop for ever.
    static const GifByteType kLoop[3] = {1, 0, 0};
    // The block's first byte, 1, marks the loop entry; the two after it are the repeat count, low
    // byte first, where 0 means without end.
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(gif, 3, kLoop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif) == GIF_ERROR) {
      return fail(gif->Error);
    }
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (int i = 0; i < frames; ++i) {
      const Bitmap24* frame = nullptr;
      frameMessage = CheckedFrame(source, i, width, height, frame);
      // The code returned here only has to be a failure, so that the temporary file is dropped;
      // the caller gets frameMessage instead.
      if (!frameMessage.empty()) return fail(E_GIF_ERR_WRITE_FAILED);
      GraphicsControlBlock control{};
      control.DisposalMode = DISPOSAL_UNSPECIFIED;
      // GIF counts delays in hundredths of a second.
      control.DelayTime = delay;
      control.TransparentColor = NO_TRANSPARENT_COLOR;
      GifByteType extension[4];
      const std::size_t length = EGifGCBToExtension(&control, extension);
      if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
              GIF_ERROR ||
          EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_ERROR) {
        return fail(gif->Error);
      }
      for (int y = 0; y < height; ++y) {
        const std::uint8_t* pixel = frame->Row(y);
        for (int x = 0; x < width; ++x, pixel += 3) {
          // The bitmap holds blue, green, red, so the bytes are taken in reverse.
          line[static_cast<std::size_t>(x)] = palette->Index(Rgb{pixel[2], pixel[1], pixel[0]});
        }
        if (EGifPutLine(gif, line.data(), width) == GIF_ERROR) return fail(gif->Error);
      }
      // Carries on from the first pass: with 10 frames that pass reported 0 to 4, and this one
      // reports 5 to 10.
      if (progress && !progress((frames + i + 1) / 2, frames)) {
        frameMessage = kAnimationCancelled;
        return fail(E_GIF_ERR_WRITE_FAILED);
      }
    }
    // The encoder made its own copy of the map in EGifPutScreenDesc, so this one can go before the
    // close.
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) == GIF_ERROR) return GifError(error);
    return {};
  });
  // A frame's own message, or the cancel, rather than the writer's.
  if (!frameMessage.empty()) return frameMessage;
  return message;
}

// ---- A folder of numbered PNG files.

std::string WritePngFolder(const std::string& path, int width, int height, int frames,
                           const FrameSource& source, const FrameProgress& progress) {
  // Trailing slashes go because names are joined with "/" below; "out//" becomes "out", while "/"
  // alone is kept.
  std::string folder = path;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  bool made = false;
  struct stat info {};
  // Any failure of stat is treated as a missing folder; if the cause is another one, mkdir fails
  // too and supplies the reason. Only the last folder of the path is made, so its parent must
  // exist.
  if (stat(folder.c_str(), &info) != 0) {
    if (mkdir(folder.c_str(), 0777) != 0) return WriteFailure(path, std::strerror(errno));
    made = true;
  } else if (!S_ISDIR(info.st_mode)) {
    return WriteFailure(path, "not a folder");
  }
  // The frames are written under hidden names of this run
  // (".isoshade-<run>-frame_00001.png") and put in place only when all of
  // them are made: a run that fails, is cancelled, fills the disk or is
  // stopped by a signal leaves the frames of an earlier run as they were.
  // A signal handler, when one is installed, removes the hidden frames
  // written so far (the frame being written is a temporary of its own)
  // and a folder made here.
  static std::atomic<unsigned> runs{0};
  // The process id and the run counter keep two programs, or two runs in one program, from sharing
  // hidden names in the same folder.
  const std::string prefix =
      ".isoshade-" + std::to_string(getpid()) + "-" + std::to_string(runs.fetch_add(1)) + "-frame_";
  const std::string kFramePrefix = "frame_";
  const std::string kSuffix = ".png";
  // The width of the number alone: for 250 frames "frame_00001.png" has 15 characters, less 6 and
  // 4 leaves 5. The cleanup needs it to rebuild the hidden names.
  const int digits =
      static_cast<int>(PngFrameName(0, frames).size() - kFramePrefix.size() - kSuffix.size());
  const int cleanupSlot =
      RegisterNumberedFiles(folder.c_str(), prefix.c_str(), digits, kSuffix.c_str(), made);
  std::vector<std::string> written;
  std::string message;
  const auto removeWritten = [&written, &folder, made] {
    for (const std::string& file : written) {
      if (!file.empty()) std::remove(file.c_str());
    }
    // rmdir removes only an empty folder, so the files must go first, and a folder holding
    // anything else stays.
    if (made) rmdir(folder.c_str());
  };
  try {
    written.reserve(static_cast<std::size_t>(frames));  // push_back cannot throw below
    for (int i = 0; i < frames && message.empty(); ++i) {
      const Bitmap24* frame = nullptr;
      message = CheckedFrame(source, i, width, height, frame);
      if (!message.empty()) break;
      const std::string name = PngFrameName(i, frames);
      const std::string file = folder + "/" + prefix + name.substr(kFramePrefix.size());
      // Counted before the write, so that a signal arriving just after the file appears finds it
      // included.
      SetNumberedFilesCount(cleanupSlot, i + 1);
      message = WritePng(*frame, file);
      if (!message.empty()) {
        // Named as the frame it was to be.
        const std::size_t at = message.find(file);
        if (at != std::string::npos) message.replace(at, file.size(), folder + "/" + name);
        break;
      }
      written.push_back(file);
      if (progress && !progress(i + 1, frames)) message = kAnimationCancelled;
    }
  } catch (...) {
    // Memory that ran out in a frame: what this run wrote goes.
    UnregisterNumberedFiles(cleanupSlot);
    removeWritten();
    throw;
  }
  if (message.empty()) {
    // Every frame is made: the renames, one directory entry each, finish
    // before a signal that comes meanwhile ends the program.
    const SignalsDeferred whole;
    for (int i = 0; i < frames && message.empty(); ++i) {
      const std::string final = folder + "/" + PngFrameName(i, frames);
      if (std::rename(written[static_cast<std::size_t>(i)].c_str(), final.c_str()) != 0) {
        message = WriteFailure(final, std::strerror(errno));
      } else {
        // The hidden name no longer exists; an empty entry makes removeWritten pass over it if a
        // later rename fails.
        written[static_cast<std::size_t>(i)].clear();
      }
    }
  }
  UnregisterNumberedFiles(cleanupSlot);
  if (!message.empty()) removeWritten();
  return message;
}

}  // namespace

// The slash is tested first, so "a.gif/" is a folder. The length tests refuse a path that is
// nothing but the extension, and format is left untouched when the answer is false.
bool AnimationFormatFromPath(std::string_view path, AnimationFormat& format) {
  if (!path.empty() && path.back() == '/') {
    format = AnimationFormat::PngFolder;
    return true;
  }
  if (EndsWithNoCase(path, ".webp") && path.size() > 5) {
    format = AnimationFormat::WebP;
    return true;
  }
  if (EndsWithNoCase(path, ".gif") && path.size() > 4) {
    format = AnimationFormat::Gif;
    return true;
  }
  return false;
}

// The width comes from the count, not the index, so the names of one run sort in frame order:
// frame 1 of 99999 is frame_00001.png, of 100000 frame_000001.png.
std::string PngFrameName(int index, int frames) {
  std::size_t digits = 5;
  for (int n = frames; n >= 100000; n /= 10) ++digits;
  std::string number = std::to_string(index + 1);
  if (number.size() < digits) number.insert(0, digits - number.size(), '0');
  return "frame_" + number + ".png";
}

bool IsPngFrameName(std::string_view name) {
  constexpr std::string_view kPrefix = "frame_";
  constexpr std::string_view kSuffix = ".png";
  // The length test also keeps the subtraction below from wrapping round, as prefix and suffix
  // cannot overlap in 15 characters or more.
  if (name.size() < kPrefix.size() + 5 + kSuffix.size() || !name.starts_with(kPrefix) ||
      !name.ends_with(kSuffix)) {
    return false;
  }
  const std::string_view number =
      name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string WriteAnimation(const std::string& path, AnimationFormat format, int width, int height,
                           int fps, int frames, const FrameSource& source,
                           const FrameProgress& progress) {
  if (frames < 1) return WriteFailure(path, "no frames");
  // The writers rely on these limits: WriteWebP divides by fps, and above 100 a frame would last
  // less than GIF's smallest delay step.
  if (fps < 1 || fps > 100) return WriteFailure(path, "frame rate outside 1 to 100");
  if (width < 1 || height < 1) return WriteFailure(path, "empty picture");
  switch (format) {
    case AnimationFormat::WebP:
      return WriteWebP(path, width, height, fps, frames, source, progress);
    case AnimationFormat::Gif:
      return WriteGif(path, width, height, fps, frames, source, progress);
    case AnimationFormat::PngFolder:
      // Single pictures carry no timing, so fps is not passed on.
      return WritePngFolder(path, width, height, frames, source, progress);
  }
  return WriteFailure(path, "unknown format");
}

}  // namespace isoshade
