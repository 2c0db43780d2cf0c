/*
 * Picks one of the four channel values at each pixel by its place in a repeating 2 x 2 cell and
 * packs the results as signed big-endian words. The layout is either a fixed RGGB table or one
 * checked against the sensor's own cell; the writer only follows its channel indices, so one loop
 * serves both.
 */
#include "rawdecoder/bayer_mosaic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace rawdecoder {

MosaicLayout RggbLayout() { return {{{0, 1}, {3, 2}}, "RGGB"}; }

MosaicLayout ProcessedRggbLayout() { return {{{0, 1}, {1, 2}}, "RGGB"}; }

std::optional<MosaicLayout> BayerLayoutFromColors(const std::string& colorNames, int c00, int c01, int c10,
                                                  int c11) {
  static constexpr std::array<const char*, 8> kKnown = {"RGGB", "BGGR", "GBRG", "GRBG",
                                                         "GRGB", "GBGR", "RGBG", "BGRG"};
  std::string name;
  for (int c : {c00, c01, c10, c11}) {
    if (c < 0 || c > 3 || static_cast<size_t>(c) >= colorNames.size()) return std::nullopt;
    name += colorNames[c];
  }
  if (std::find(kKnown.begin(), kKnown.end(), name) == kKnown.end()) return std::nullopt;
  return MosaicLayout{{{c00, c01}, {c10, c11}}, name};
}

void WriteBayerMosaic(const uint16_t (*image)[4], int width, int height, const MosaicLayout& layout,
                      unsigned char* out, double zero, double scale) {
  for (int row = 0; row < height; ++row) {
    const int* channels = layout.channel[row & 1];
    const uint16_t(*src)[4] = image + static_cast<size_t>(row) * width;
    unsigned char* dst = out + 2 * static_cast<size_t>(row) * width;
    for (int col = 0; col < width; ++col) {
      // With zero 32768 and scale 1, a channel value of 0 becomes -32768 (bytes 80 00) and 65535
      // becomes 32767 (7F FF). The clamp must precede the cast, because converting an out-of-range
      // double to an integer is undefined.
      const double value = std::trunc((src[col][channels[col & 1]] - zero) / scale);
      const auto word = static_cast<uint16_t>(static_cast<int16_t>(std::clamp(value, -32768.0, 32767.0)));
      dst[2 * col] = static_cast<unsigned char>(word >> 8);
      dst[2 * col + 1] = static_cast<unsigned char>(word & 0xff);
    }
  }
}

}  // namespace rawdecoder
