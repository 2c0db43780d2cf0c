// Small FITS frames and cubes for the image-list tests, written byte by byte.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace imagelisttest {

struct Frame {
  std::string dateObs;      // DATE-OBS value, e.g. "2024-03-05T06:07:08.250"
  double exposure = 30;     // EXPTIME
  int width = 12;
  int height = 10;
  int planes = 1;           // NAXIS3 written when above 1
  std::string filter;       // FILTER card when not empty
  int dataPlanes = -1;      // planes of data actually written, unpadded; -1: all, padded
};

// Writes the frame as a BITPIX 16 file; plane p holds the value 100 * (p + 1) + pixel index.
void WriteFrame(const std::filesystem::path& path, const Frame& frame);
// The samples of plane p of WriteFrame, in file byte order.
std::string PlaneBytes(const Frame& frame, int plane);

}  // namespace imagelisttest
