// The grid of trial motions of the synthetic search: the list of per-axis rates (seconds of time
// per pixel of motion), the motion vectors it gives in four sign quadrants, the speed and
// position-angle limits, and a worker node's share of the list.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

class CImgData;

// The rate that stands for no motion along an axis; any rate of at least kNoMotionTest in
// magnitude counts as no motion.
constexpr double kNoMotionRate = 1e9;
constexpr double kNoMotionTest = 999999999.0;

// One entry of the rate list.
struct MOTION_RATE {
  double secondsPerPixel;  // 1e9 for the closing entry
  int32_t framesMoving;    // frames that moved by the minimum image shift since the previous entry
  int32_t totalShift;      // displacement over the data span, whole pixels (truncated)
};

struct MotionVector {
  double x;
  double y;
};

inline bool HasMotion(double rate) { return rate > -kNoMotionTest && rate < kNoMotionTest; }

// The vector of quadrant 0 (+a, +b), 1 (-a, -b), 2 (-a, +b) or 3 (+a, -b).
MotionVector QuadrantVector(int quadrant, double a, double b);
// Whether a vector is searched at all: at least one of its rates has motion.
inline bool IsSearchable(const MotionVector& v) { return HasMotion(v.x) || HasMotion(v.y); }

// Fills out with the rate list of the image's frame table: from the slowest accepted motion
// (1 pixel over the span) to the fastest (rateStart seconds per pixel, at most twice the larger
// image side), closed by {1e9, 0, 0}. A rate enters when at least the granularity's share of
// the frames moved by minImageShift pixels since the previous entry. Empty when minImageShift
// is 0 or less. The reference time is the middle of the span in reference-time mode 1 (the
// compute pass option of the run), else the first frame's time.
void ComputeRateSteps(const CImgData& image, std::vector<MOTION_RATE>& out, int32_t granularityPct,
                      double rateStart, double minImageShift, int referenceTimeMode);
// The rates of a rate list, in order.
std::vector<double> RatesOf(const std::vector<MOTION_RATE>& list);

// Whether a vector lies inside the limits: speed (arcseconds per minute) in [speedStart,
// speedStop]; position angle (degrees) in [paStart, paStop], or, when paStop <= paStart, at or
// after paStart or at or before paStop (a range through north). Plate scale in arcseconds per
// pixel, rotation in degrees; mirror negates the angle before the rotation is added.
bool IsRateInRange(bool mirror, bool limitSpeed, bool limitPA, double plateScale, double rotation, double x,
                   double y, double speedStart, double speedStop, double paStart, double paStop);

// The limits of a vector count.
struct MotionLimits {
  bool limitSpeed = false;
  double speedStart = 0;
  double speedStop = 0;
  bool limitPA = false;
  double paStart = 0;
  double paStop = 0;
};

// The number of searchable vectors of all four quadrants of the image's rate list that lie inside
// the limits (image's mirror flag, plate scale and rotation). 0 without a plate solution, and 0
// when cancel (may be null) is set before the count ends. Reference time as ComputeRateSteps.
void CountMotionVectors(const CImgData& image, const std::atomic<bool>* cancel, int* count, int32_t granularityPct,
                        double rateStart, double minImageShift, const MotionLimits& limits, int referenceTimeMode);

// The sky motions a grid searches, for the run's log: the slowest and fastest speed of its
// searchable vectors inside the limits, the fastest speed it reaches in every direction (the
// fastest single-axis rate: beyond it only the diagonals are covered) and whether any vector is
// searched at all. Arcseconds per minute through the image's plate scale.
struct MotionCoverage {
  bool any = false;
  double speedMin = 0;
  double speedMax = 0;
  double allDirectionsMax = 0;
};
MotionCoverage ComputeMotionCoverage(const CImgData& image, int32_t granularityPct, double rateStart,
                                     double minImageShift, const MotionLimits& limits, int referenceTimeMode);

// The part of the rate list that worker node nodeIndex of nodeCount searches. Node index -1: the
// whole list. The list is reordered by position modulo nodeCount; node k then takes the next
// trunc(shares[k] / 10000 x length) entries, at least one, and the last node all that remain.
// shares holds 16-bit shares in 1/10000 of the list by node (missing entries count as 0).
void SelectClusterShare(const std::vector<double>& all, std::vector<double>& share, int nodeIndex, int nodeCount,
                        std::span<const uint16_t> shares);
