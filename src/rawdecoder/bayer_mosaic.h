// Rebuilds a one-value-per-pixel colour-filter mosaic from LibRaw's four-channel image
// (channels 0 red, 1 green, 2 blue, 3 second green) as big-endian 16-bit FITS words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rawdecoder {

// Which channel each position of a 2 x 2 cell takes, and the pattern name for BAYERPAT.
struct MosaicLayout {
  int channel[2][2];  // [row % 2][column % 2]
  std::string pattern;
};

// Red, green / second green, blue: the arrangement LibRaw's raw image has for an RGGB sensor.
MosaicLayout RggbLayout();
// A demosaiced image holds red, green and blue at every pixel (LibRaw leaves no colour in the
// fourth channel), so both green sites take the green channel.
MosaicLayout ProcessedRggbLayout();
// The layout of an unprocessed image whose 2 x 2 cell has these LibRaw colour indices, each
// site taking its own channel. `colorNames` names the indices (LibRaw's cdesc, "RGBG" for a
// red-green-blue sensor). Empty when the cell is not one of the Bayer arrangements a FITS
// reader knows by name (other colours, a missing colour, an index out of range).
std::optional<MosaicLayout> BayerLayoutFromColors(const std::string& colorNames, int c00, int c01, int c10,
                                                  int c11);

// Fills `out` (2 * width * height bytes) with (channel - zero) / scale of each pixel, truncated
// to an integer, limited to the 16-bit range and stored most significant byte first.
void WriteBayerMosaic(const uint16_t (*image)[4], int width, int height, const MosaicLayout& layout,
                      unsigned char* out, double zero, double scale);

}  // namespace rawdecoder
