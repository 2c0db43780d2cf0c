// One star found in an image by the extractors, and one source of the libastrometry extractor.
// Positions use the pixel-centre convention: pixel i spans [i, i + 1) and its centre is i + 0.5.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

struct EXTRACTED_STAR {
  double reserved0[6];
  float level;  // sky mean + 6 sky sigma of the aperture photometry
  float reserved1;
  double reserved2[6];
  double snr;        // signal-to-noise ratio of the aperture photometry
  double work0;      // zero; star-polygon alignment keeps working values here
  double sky;        // median sky of the aperture photometry
  double work1;      // zero; star-polygon alignment keeps working values here
  double psfFitted;  // 1 when the position comes from a Gaussian fit
  double x, y;       // full-resolution position in the output lists
  int32_t flux;      // detector strength while collecting; net aperture (or source) flux on output
  int32_t peakX, peakY;  // detection pixel while collecting; on output trunc(x + 0.5), trunc(y + 0.5)
  int32_t refineX;   // start pixel of the refinement; once accepted the saturation flag (1 or 0)
  int32_t refineY;
  int32_t reserved3;
};
static_assert(std::is_trivially_copyable_v<EXTRACTED_STAR>);
static_assert(sizeof(EXTRACTED_STAR) == 184);
static_assert(offsetof(EXTRACTED_STAR, level) == 48);
static_assert(offsetof(EXTRACTED_STAR, snr) == 104);
static_assert(offsetof(EXTRACTED_STAR, sky) == 120);
static_assert(offsetof(EXTRACTED_STAR, psfFitted) == 136);
static_assert(offsetof(EXTRACTED_STAR, x) == 144);
static_assert(offsetof(EXTRACTED_STAR, flux) == 160);
static_assert(offsetof(EXTRACTED_STAR, refineX) == 172);

// A list of stars, in the order the extractor leaves them (largest flux first).
using ExtractedStarList = std::vector<EXTRACTED_STAR>;

struct XY_SOURCE {
  float x, y;  // pixel-centre convention
  float flux;
  float background;
};
static_assert(sizeof(XY_SOURCE) == 16);
