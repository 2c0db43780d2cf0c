// The eight mosaic layouts.
#include "compute/bayer_pattern.h"

#include <array>
#include <cstddef>

namespace {

// Per kind, the colours at (even col, even row), (odd col, even row), (even col, odd row),
// (odd col, odd row).
constexpr std::array<std::array<int, 4>, kBayerKindCount> kBayerCells = {{
    {kBayerRed, kBayerGreen, kBayerGreen, kBayerBlue},   // RGGB
    {kBayerBlue, kBayerGreen, kBayerGreen, kBayerRed},   // BGGR
    {kBayerGreen, kBayerBlue, kBayerRed, kBayerGreen},   // GBRG
    {kBayerGreen, kBayerRed, kBayerBlue, kBayerGreen},   // GRBG
    {kBayerGreen, kBayerRed, kBayerGreen, kBayerBlue},   // GRGB
    {kBayerGreen, kBayerBlue, kBayerGreen, kBayerRed},   // GBGR
    {kBayerRed, kBayerGreen, kBayerBlue, kBayerGreen},   // RGBG
    {kBayerBlue, kBayerGreen, kBayerRed, kBayerGreen},   // BGRG
}};

constexpr std::array<const char*, kBayerKindCount> kBayerNames = {"RGGB", "BGGR", "GBRG", "GRBG",
                                                                   "GRGB", "GBGR", "RGBG", "BGRG"};

}  // namespace

bool IsBayerPatternKind(int kind) { return kind >= 1 && kind <= kBayerKindCount; }

bool IsBayerColourAt(int kind, int colour, int columnParity, int rowParity) {
  if (!IsBayerPatternKind(kind)) return false;
  const int cell = (rowParity & 1) * 2 + (columnParity & 1);
  return kBayerCells[static_cast<size_t>(kind - 1)][static_cast<size_t>(cell)] == colour;
}

const char* BayerPatternName(int kind) { return IsBayerPatternKind(kind) ? kBayerNames[static_cast<size_t>(kind - 1)] : "????"; }

int BayerColourCode(int kind, int columnParity, int rowParity) {
  if (IsBayerColourAt(kind, kBayerGreen, columnParity, rowParity)) return kBayerGreen;
  if (IsBayerColourAt(kind, kBayerBlue, columnParity, rowParity)) return kBayerBlue;
  return kBayerRed;
}

double ClampPixel(double value) {
  if (value > 65535.0) return 65535.0;
  if (value < 0.0) return 0.0;
  return value;
}
