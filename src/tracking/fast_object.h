// FAST_OBJECT: one streak found in one image by the Z.A.Z.O. search, with its geometry, its
// photometry and a 5 x 5 texture signature, and the comparisons the linking judges pairs by.
#pragma once

#include <cstdint>

constexpr int kFastSignatureBlocks = 5;

struct FAST_OBJECT {
  double length;           // diagonal of the bounding box, pixels
  double eccentricity;     // 0 circular .. 1 linear; -1 when not measurable
  double snr;              // aperture signal-to-noise ratio at the centre
  double joinCount;        // 0, or the number of pieces joined into this object
  double joinStrengthSum;  // sum of the pieces' strengths while joining
  double pa1;              // position angle from end point 1 to end point 2, degrees
  double pa2;              // and back
  double skyLevel;         // sky median of the aperture measurement
  double strength;         // mean streak value over the object's pixels
  double x;                // centre, pixels
  double y;
  double ra;               // centre, degrees
  double dec;
  uint8_t signature[kFastSignatureBlocks * kFastSignatureBlocks];  // row-major 5 x 5
  uint8_t used;            // 1 once an accepted track holds the object
  uint8_t joinedAway;      // 1 when joined into another object or failed a join
  uint8_t started;         // set at the first accepted pixel of the fill
  int32_t brightCount;     // central 5 x 5 median-stack pixels at or above the threshold
  int32_t xAtMinY;         // x at the middle of the topmost row
  int32_t xAtMaxY;         // x at the middle of the bottommost row
  int32_t yAtMinX;         // y at the middle of the leftmost column
  int32_t yAtMaxX;         // y at the middle of the rightmost column
  int32_t pixelCount;
  int32_t minX, minY, maxX, maxY;
  int32_t x1, y1, x2, y2;  // end points
};

// |a - b| in percent of the smaller value, the smaller value taken as at least 0.0001.
double PercentDifference(double a, double b);

// Weighted texture difference of two objects: the inner 3 x 3 blocks count fully, the border
// ring with weight 0.4.
double SignatureDistance(const FAST_OBJECT& a, const FAST_OBJECT& b);

// Fills object.signature from the image around the rounded centre: entry 5i + j counts the pixels
// of the 5 x 5 block (row i, column j) that lie above object.skyLevel.
void ComputeFastSignature(FAST_OBJECT& object, const uint16_t* pixels, int width, int height);

// More central median-stack pixels than this at the detection threshold mark a static star.
constexpr int kFastStaticStarPixels = 21;

// Pixels of the 5 x 5 box round the object's rounded centre (inside the image) whose median-stack
// value is at or above the threshold.
int CountFastBrightPixels(const FAST_OBJECT& object, const uint16_t* median, int width, int height,
                          double threshold);
