// The streak scan of the Z.A.Z.O. detection: finds the 8-connected groups of non-zero pixels of a
// streak image, away from the image border and from zero-valued (empty) parts of the image, and
// measures each as a FAST_OBJECT in pixels. The fill stack is kept between calls, so scanning an
// image allocates only the objects it keeps.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tracking/fast_search_params.h"

// Pixels kept clear of every image edge by the scan and by object centres.
constexpr int kFastScanMargin = 10;
// Pixels of the image area in which maxDensity objects are allowed.
constexpr double kFastDensityArea = 262144.0;

// Most objects an image of width x height may hold: maxDensity per 2^18 pixels, as a real number
// so that small images keep a non-zero allowance.
double FastDensityLimit(const FAST_SEARCH_PARAMS& params);

// Sets the end points, length and centre of an object from its extreme points: the end points
// are the topmost and bottommost pixels when the object is taller than wide, else the leftmost
// and rightmost; the centre is their midpoint.
void SetFastObjectEndPoints(FAST_OBJECT& object);

// True when the image holds a zero pixel in the 15 x 15 box centred on (x, y) (the part inside).
bool FastBoxTouchesZero(const uint16_t* pixels, int width, int height, int x, int y);

class FastStreakScan {
 public:
  // Flood-fills the 8-connected pixels >= threshold reachable from (x, y) into object, marking
  // every visited pixel in visited (width x height bytes): pixel count, bounding box and, on each
  // side of the box, the middle of the object's pixels on that side. Returns the sum of the
  // filled values.
  double Fill(const uint16_t* streak, int width, int height, uint8_t* visited, int x, int y,
              int threshold, FAST_OBJECT& object);

  // Scans the streak image (params.width x params.height) and appends the objects found to list,
  // new objects taken from params' store. pixels is the image itself.
  void Scan(FAST_SEARCH_PARAMS& params, const uint16_t* streak, const uint16_t* pixels,
            FastObjectList& list);

 private:
  struct Position {
    int32_t x, y;
  };
  std::vector<Position> m_stack;
};

// Joins the pieces of broken streaks: an object whose end point lies within joinDistance of the
// facing end point of a later or earlier object takes that object in (extent, pixel count, mean
// strength). A join whose new centre falls near an empty image part or the border drops both
// pieces. Joined and dropped objects leave the list. Sky positions are left to the caller.
void JoinFastPieces(const FAST_SEARCH_PARAMS& params, const uint16_t* pixels, FastObjectList& list);

// Builds the streak image for sigma = initialSigma and scans it; while the scan finds more than
// FastDensityLimit objects, drops them and tries again with sigma raised by 0.25, four scans at
// most. An image still too dense after the fourth scan leaves list empty. streakAt(sigma) returns
// the streak image for that sigma, or null when none could be made (the list then stays empty).
constexpr int kFastDensityTries = 4;
constexpr double kFastSigmaStep = 0.25;
void ScanFastStreaksWithinDensity(FAST_SEARCH_PARAMS& params, FastStreakScan& scan,
                                  const std::function<const uint16_t*(float)>& streakAt,
                                  const uint16_t* pixels, FastObjectList& list);

// True for a short object that is small or round: its centre is better taken from the star
// centroid in the image than from its end points.
bool IsFastObjectCompact(const FAST_OBJECT& object);
