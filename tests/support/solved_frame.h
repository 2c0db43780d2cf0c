// A small 16-bit FITS frame whose header holds a TAN plate solution with every SIP term of order 3
// (all zero), so that it loads as a full plate solution; the solution's reference point lies on
// the equator at pixel (0, 0), north up and east left. And the sky position of any pixel of that
// plate in closed form, the independent reference of the tests that place sky positions.
#pragma once

#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct SolvedFrame {
  int width = 32;
  int height = 24;
  double start = 1709618828;  // DATE-OBS, UTC seconds since 1970 (whole seconds)
  double exposure = 30;       // EXPTIME, seconds
  double ra0 = 150;           // degrees, at the reference pixel
  double dec0 = 0;            // degrees, at the reference pixel (SolvedFrameSkyOf needs 0)
  double crpix1 = 0;          // the reference pixel (FITS CRPIX, 1-based)
  double crpix2 = 0;
  double scale = 1.5;         // arcseconds per pixel
  int value = 1000;           // every pixel
  std::vector<uint16_t> pixels;  // when not empty: the pixels row by row, in place of value
};

void WriteSolvedFrame(const std::filesystem::path& path, const SolvedFrame& frame);

// A 200 x 150 frame of 20 arcseconds per pixel whose centre lies 0.05 degrees east and 0.03
// degrees south of (ra, dec), so that the place falls inside it off the centre.
void WriteSolvedFrameAround(const std::filesystem::path& path, double ra, double dec, double start, double exposure);

// RA and Dec of pixel (x, y) of the frame's plate (gnomonic projection about (ra0, 0)).
void SolvedFrameSkyOf(const SolvedFrame& frame, double x, double y, double* ra, double* dec);

}  // namespace testsupport
