// The engine's numbers and pictures as text and raw bytes, built twice: by
// emscripten for node (build-web/node-harness.js) and natively
// (build/tests/web/node_harness). scripts/test-web runs both on the same
// inputs and compares their outputs byte for byte.
//
//   node_harness scene FILE.toml OUT.ppm [FILE.toml OUT.ppm ...]
//     draws each scene as `isoshade-cli render --scene FILE.toml` draws it
//     and writes the picture as a binary PPM (P6, RGB); prints one line a
//     scene: the triangle count (or exact pixels), or the run's message.
//     Several scenes in one run spare node's start for each.
//   node_harness numbers FILE
//     reads one panel text a line and prints, per line, what ParseReal
//     makes of it (error position, sign, binary exponent and 64-bit
//     significand) and what the program makes of that: the 6-byte
//     narrowing and the rounding to double (their bits, or "none").
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/engine_context.h"
#include "app/narrow_real48.h"
#include "app/parse_real.h"
#include "app/read_scene.h"
#include "app/round_extended_to_double.h"
#include "app/run_scene.h"
#include "app/scene.h"

namespace isoshade {
namespace {

std::uint64_t DoubleBits(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

std::string OptionalDoubleText(const std::optional<double>& value) {
  if (!value) return "none";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%016llx",
                static_cast<unsigned long long>(DoubleBits(*value)));
  return buffer;
}

// A long double written the same way whatever its format: sign, the binary
// exponent of a fraction in [1/2, 1), and the fraction's first 64 bits as
// hex; bits beyond the 64th (only a wider format can hold them) follow as
// "+rest", so a value that no 64-bit significand holds shows as one.
std::string ExtendedText(long double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "+inf";
  const char sign = std::signbit(value) ? '-' : '+';
  if (value == 0.0L) return std::string(1, sign) + "0";
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);
  const long double scaled = std::ldexp(fraction, 64);
  const long double whole = std::floor(scaled);
  const auto significand = static_cast<std::uint64_t>(whole);
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%c%d:%016llx", sign, exponent,
                static_cast<unsigned long long>(significand));
  std::string text = buffer;
  if (scaled != whole) {
    const long double rest = std::ldexp(scaled - whole, 64);
    std::snprintf(buffer, sizeof buffer, "+rest%016llx",
                  static_cast<unsigned long long>(std::floor(rest)));
    text += buffer;
  }
  return text;
}

int PrintNumbers(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "node_harness: cannot read %s\n", path);
    return 1;
  }
  std::string line;
  while (std::getline(in, line)) {
    const ParsedReal parsed = ParseReal(line);
    std::printf("%s %d %s %s %s\n", line.c_str(), parsed.ErrorPosition,
                ExtendedText(parsed.Value).c_str(),
                OptionalDoubleText(NarrowToReal48(parsed.Value)).c_str(),
                OptionalDoubleText(RoundExtendedToDouble(parsed.Value)).c_str());
  }
  return 0;
}

int DrawScene(const char* scenePath, const char* outputPath) {
  Scene scene;
  const SceneReadResult read = ReadSceneFile(scenePath, scene);
  if (!read.Message.empty()) {
    std::printf("message %s\n", read.Message.c_str());
    return 1;
  }
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  const StartResult result = RunScene(scene, *context);
  if (!result.Message.empty()) {
    std::printf("message %s\n", std::string(result.Message).c_str());
    return 1;
  }
  const Bitmap24& image = context->Images.Image;
  std::FILE* out = std::fopen(outputPath, "wb");
  if (out == nullptr) {
    std::printf("message cannot write %s\n", outputPath);
    return 1;
  }
  std::fprintf(out, "P6\n%d %d\n255\n", image.Width(), image.Height());
  std::string row(static_cast<std::size_t>(image.Width()) * 3, '\0');
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* pixel = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
      // Stored blue, green, red; PPM holds red, green, blue.
      row[3 * x] = static_cast<char>(pixel[3 * x + 2]);
      row[3 * x + 1] = static_cast<char>(pixel[3 * x + 1]);
      row[3 * x + 2] = static_cast<char>(pixel[3 * x]);
    }
    std::fwrite(row.data(), 1, row.size(), out);
  }
  if (std::fclose(out) != 0) {
    std::printf("message cannot write %s\n", outputPath);
    return 1;
  }
  if (result.Exact) {
    std::printf("exact pixels %lld\n", static_cast<long long>(result.Traced.Hits));
  } else {
    std::printf("triangles %lld\n", static_cast<long long>(result.TriangleCount));
  }
  return 0;
}

}  // namespace
}  // namespace isoshade

int main(int argc, char** argv) {
  if (argc >= 4 && argc % 2 == 0 && std::strcmp(argv[1], "scene") == 0) {
    int status = 0;
    for (int i = 2; i < argc; i += 2) {
      if (isoshade::DrawScene(argv[i], argv[i + 1]) != 0) status = 1;
    }
    return status;
  }
  if (argc == 3 && std::strcmp(argv[1], "numbers") == 0) return isoshade::PrintNumbers(argv[2]);
  std::fprintf(stderr,
               "usage: node_harness scene FILE.toml OUT.ppm [FILE.toml OUT.ppm ...] | numbers "
               "FILE\n");
  return 2;
}
