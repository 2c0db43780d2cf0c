// LINE_EPHEMERIS, one predicted position and motion of the image list's target, with what is done
// to a list of them: placing a line in the first image, unpacking the orbit service's record
// blocks, the nearest line to a time, interpolation between lines and the day text of a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct WCS_SOLUTION;

// 176 bytes, written to files as they are (little-endian). Fields a source lacks stay 0.
struct LINE_EPHEMERIS {
  double r;           // heliocentric distance, AU
  double delta;       // distance from the observer, AU
  double time;        // UTC seconds since 1970
  double ra;          // degrees
  double dec;         // degrees
  double psAng;       // position angle of the extended Sun-to-target radius vector, degrees
  double psAMV;       // position angle of the negative heliocentric velocity vector, degrees
  double phase;       // phase angle, degrees
  double pabLon;      // phase-angle bisector longitude, degrees
  double pabLat;      // phase-angle bisector latitude, degrees
  double magVis;      // magnitude; in "EPH_VIS" mode 1 sunlit, 0 in the Earth's shadow
  double motionRate;  // arcseconds per minute
  double motionPA;    // degrees
  double elevation;   // degrees
  double azimuth;     // degrees
  double sunAlt;
  double sunAz;
  double moonAlt;
  double moonAz;
  double pixelX;      // in the first image; -1 without a plate solution
  double pixelY;
  int32_t reserved;   // 0
  int32_t inImage;    // 1 inside the first image, 0 outside, 2 no plate solution
};
static_assert(sizeof(LINE_EPHEMERIS) == 176);
static_assert(offsetof(LINE_EPHEMERIS, time) == 16);
static_assert(offsetof(LINE_EPHEMERIS, magVis) == 80);
static_assert(offsetof(LINE_EPHEMERIS, pixelX) == 152);
static_assert(offsetof(LINE_EPHEMERIS, pixelY) == 160);
static_assert(offsetof(LINE_EPHEMERIS, reserved) == 168);
static_assert(offsetof(LINE_EPHEMERIS, inImage) == 172);

constexpr int32_t EPH_IN_IMAGE_OUTSIDE = 0;
constexpr int32_t EPH_IN_IMAGE_INSIDE = 1;
constexpr int32_t EPH_IN_IMAGE_NO_WCS = 2;

// Sources of a dataset ephemeris.
constexpr int EPH_SOURCE_JPL = 1;         // a JPL Horizons reply file
constexpr int EPH_SOURCE_ORBIT_FIT = 2;   // the orbit service's result file
constexpr int EPH_SOURCE_SATELLITE = 3;   // the points of a satellite propagation

// The word that opens the orbit service's files, their blocks and the dataset ephemeris file.
constexpr uint32_t kEphemerisVersionWord = 0x1FFFF;
constexpr uint32_t kEphemerisBlockMaxRecords = 9999999;
constexpr size_t kEphemerisBlockRecordSize = 376;

// One point of an artificial satellite's propagation, as the propagator reports it.
struct SATELLITE_EPHEMERIS_POINT {
  double time = 0;  // UTC seconds since 1970
  double ra = 0;    // degrees
  double dec = 0;
  float elevation = 0;
  float azimuth = 0;
  float sunAlt = 0;
  float moonAlt = 0;
  float motionRate = 0;  // arcseconds per minute
  float motionPA = 0;    // degrees
  bool eclipsed = false;
};

// The pixel position of the line's RA and Dec in the first image of width x height through its
// plate solution (null: none), and whether it lies inside (0 <= x < width, 0 <= y < height).
void PlaceEphemerisLine(LINE_EPHEMERIS& line, const WCS_SOLUTION* wcs, int width, int height);

// One block of the orbit service: u32 version word, u32 record count (1 ... 9999999), then the
// 376-byte records. Appends one placed line per record; a block with a bad version or count, or
// too short for its records, appends nothing and returns false.
bool UnpackEphemerisBlock(std::span<const uint8_t> block, std::vector<LINE_EPHEMERIS>& lines,
                          const WCS_SOLUTION* wcs, int width, int height);

// The line of a propagation point: time, RA, Dec, the single-precision fields widened, magVis 1
// unless eclipsed, placed in the first image.
LINE_EPHEMERIS LineFromSatellitePoint(const SATELLITE_EPHEMERIS_POINT& point, const WCS_SOLUTION* wcs, int width,
                                      int height);

// Index of the line whose time is nearest to t (the earlier of equal distances); -1 when empty.
int NearestEphemerisLine(std::span<const LINE_EPHEMERIS> lines, double t);

// The lines nearest to t - 60 s (A) and t + 60 s (B), weighted by their distances from t; false
// for an empty list. inImage is A's when A weighs more, else B's.
bool InterpolateEphemerisLines(std::span<const LINE_EPHEMERIS> lines, double t, LINE_EPHEMERIS* out);

// "year month day.fraction" of the line's UTC time, "---" without a line.
std::string FormatEphemerisDay(const LINE_EPHEMERIS* line);
