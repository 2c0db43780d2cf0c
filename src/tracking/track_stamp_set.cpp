// Stamps along a track's motion: partition of the set, stamp slots, building and centroids.
#include "tracking/track_stamp_set.h"

#include <algorithm>
#include <cmath>

#include "astrometry/star_measurement.h"
#include "astrometry/star_peak.h"
#include "image/img_data.h"
#include "image/value_list_stats.h"
#include "tracking/motion_offset.h"
#include "tracking/motion_rate_grid.h"
#include "tracking/star_cleaned_pixels.h"

namespace {

// Bilinear sampling also reads the next column and row; with this margin the last base pixel is
// width - 3, so its neighbour is still inside.
constexpr int kSampleMargin = 2;      // samples keep this far from the image edge
constexpr uint16_t kMinSampleValue = 2;  // 0 and 1 mark empty areas
// Stamps hold whole numbers, so a deviation of 2.5 spreads is stored as 250 and keeps two
// decimals.
constexpr float kNormalizedGain = 100.0f;
constexpr int kClimbHalfWindow = 1;    // 3 x 3 climbing steps
constexpr int kCentroidBox = 7;

bool HasNoMotion(const IMG_TRACK& t) {
  return t.xRateStart == kNoMotionRate && t.yRateStart == kNoMotionRate && t.xRateEnd == kNoMotionRate &&
         t.yRateEnd == kNoMotionRate;
}

// 2.5 becomes 3 and -2.5 becomes -3, so opposite motions give mirrored offsets.
double StampRoundHalfAway(double v) { return std::trunc(v + (v < 0 ? -0.5 : 0.5)); }

// Offset along one axis of an object moving at a rate that changes linearly over the set's span.
double AxisOffset(double rateStart, double rateEnd, double dt, double span) {
  // The rate is interpolated at dt and then applied to all of dt. For rates 100 to 200 s per pixel
  // over 1000 s, dt = 500 gives a rate of 150 and 500 / 150 = 3.3, so 3 pixels. Without a span the
  // start rate holds throughout.
  const double slope = span > 0 ? (rateEnd - rateStart) / span : 0;
  const double rate = rateStart + slope * dt;
  // A rate of 0 cannot be divided by and is taken as no motion along this axis.
  if (rate == 0) return 0;
  return StampRoundHalfAway(dt / rate);
}

float SampleValue(const uint16_t* plane, const TrackStampSource& source, bool normalized, size_t index) {
  const float p = plane[index];
  if (!normalized) {
    return source.starCleaned ? StarCleanedValue(p, source.median[index], source.cleanPedestal) : p;
  }
  // Needs both stacks; BuildTrackStamp returns before sampling a normalized stamp when one is
  // missing.
  const float m = source.median[index];
  // The floor of 1 avoids a division by zero where the spread is 0.
  const float s = std::max<float>(1.0f, source.spread[index]);
  return (p - m) / s;
}

// One bilinear sample of image k at stamp offset (dx, dy) from origin; false when it falls
// outside the sampled area or on an empty pixel.
bool Sample(const TrackStampSource& source, const TRACK_STAMP_SET& set, bool normalized, int k, int64_t originX,
            int64_t originY, uint16_t* out) {
  const MotionShiftTables& t = set.shifts;
  // The low tables hold image k's whole-pixel shift; the part between pixels is in the weights
  // used further down.
  const int64_t x0 = originX + t.xLow[k];
  const int64_t y0 = originY + t.yLow[k];
  if (x0 < kSampleMargin || x0 >= source.width - kSampleMargin) return false;
  if (y0 < kSampleMargin || y0 >= source.height - kSampleMargin) return false;
  const uint16_t* plane = source.frames[k].pPixels;
  const size_t w = static_cast<size_t>(source.width);
  const size_t i00 = static_cast<size_t>(y0) * w + static_cast<size_t>(x0);
  // A rejected sample is left out of the median, so empty areas and image borders do not pull the
  // stamp towards zero.
  if (plane[i00] < kMinSampleValue) return false;
  const float wx0 = t.xWeightLow[k], wx1 = t.xWeightHigh[k];
  const float wy0 = t.yWeightLow[k], wy1 = t.yWeightHigh[k];
  // Each of the four pixels is cleaned or normalized with its own median and spread before the
  // weighting. With high weights of 0.25 in x and 0.5 in y, the four products are 0.375, 0.125,
  // 0.375 and 0.125.
  float v = wx0 * wy0 * SampleValue(plane, source, normalized, i00) +
            wx1 * wy0 * SampleValue(plane, source, normalized, i00 + 1) +
            wx0 * wy1 * SampleValue(plane, source, normalized, i00 + w) +
            wx1 * wy1 * SampleValue(plane, source, normalized, i00 + w + 1);
  // A pixel of 130 with median 100 and spread 12 ends as 250. Values below the median are negative
  // and become 0 in the clamp that follows.
  if (normalized) v *= kNormalizedGain;
  *out = static_cast<uint16_t>(std::clamp(v, 0.0f, 65535.0f));
  return true;
}

// (int)(p + 0.5), held to a range where the conversion is defined (a motion of a tiny rate can
// predict positions far outside any image).
int32_t RoundedOrigin(double p) {
  constexpr double kFarOutside = 1e9;
  // Written as a negated comparison so that NaN, for which every comparison is false, is caught
  // here as well.
  if (!(p > -kFarOutside)) return static_cast<int32_t>(-kFarOutside);
  if (p > kFarOutside) return static_cast<int32_t>(kFarOutside);
  return static_cast<int32_t>(p + 0.5);
}

// Median of the n samples in place: 0 for none, the upper middle value for an even count.
uint16_t MedianOfSamples(uint16_t* samples, int n) {
  if (n == 0) return 0;
  if (n == 1) return samples[0];
  // The selection may reorder the buffer, which does no harm because the scratch is filled afresh
  // for each stamp pixel.
  return QuickSelectUShort(samples, n, n / 2);
}

}  // namespace

TrackStampSource StampSourceOf(CImgData& reference, bool withStacks) {
  TrackStampSource source;
  source.frames = reference.GetFrameTable();
  // Without a frame table the count is forced to 0, so code that loops over the count does not
  // reach the null pointer.
  source.count = source.frames != nullptr ? reference.GetFrameCount() : 0;
  source.width = reference.GetWidth();
  source.height = reference.GetHeight();
  source.pixelScale = reference.GetPixelScale();
  // Left null otherwise, and normalized stamps of such a source come out all zero.
  if (withStacks) {
    source.median = reference.GetMedianStack();
    source.spread = reference.GetSpreadStack();
  }
  return source;
}

TrackStampSource StarCleanedSourceOf(CImgData& reference, double pedestal) {
  TrackStampSource source = StampSourceOf(reference, false);
  // Asks for no stacks and then adds the median alone, so the spread stack is not requested.
  // Normalized stamps cannot be built from this source.
  source.median = reference.GetMedianStack();
  source.starCleaned = source.median != nullptr;
  source.cleanPedestal = static_cast<float>(pedestal);
  return source;
}

std::unique_ptr<TRACK_STAMP_SET> NewStampSet(int imageCount, int stampCount, int radius) {
  auto set = std::make_unique<TRACK_STAMP_SET>();
  // The grading worker passes -1 to get the minimum: radius 32, a stamp of 65 x 65 = 4225 pixels.
  set->radius = std::max(radius, kMinStampRadius);
  set->shifts.Resize(std::max(imageCount, 0));
  set->scratch.assign(static_cast<size_t>(std::max(imageCount, 0)), 0);
  const int slots = std::clamp(stampCount, 0, kTrackStampSlots);
  const size_t pixels = static_cast<size_t>(set->Size()) * static_cast<size_t>(set->Size());
  set->stamps.resize(static_cast<size_t>(slots));
  for (TRACK_STAMP& stamp : set->stamps) stamp.pixels.assign(pixels, 0);
  return set;
}

void FreeStampSet(std::unique_ptr<TRACK_STAMP_SET>& set) { set.reset(); }

// The whole set has a slot in normalized form but none in raw form. Raw part 1 of 3 gives 8 + 1 =
// 9. Grading addresses the stamps by these numbers, so they must not shift.
int GetStampIndex(int part, int nParts, bool normalized) {
  if (part < 0 || part >= nParts) return -1;
  if (normalized) {
    if (nParts == 1) return 0;
    if (nParts == 2) return 1 + part;
    if (nParts == 3) return 3 + part;
    return -1;
  }
  if (nParts == 2) return 6 + part;
  if (nParts == 3) return 8 + part;
  return -1;
}

void PredictTrackPosition(const IMG_FRAME_ENTRY* frames, int count, const IMG_TRACK& track, int first, int last,
                          double* x, double* y) {
  *x = track.x;
  *y = track.y;
  // An unusable part leaves the track's own position in place, which was written above for this
  // case.
  if (frames == nullptr || count < 1 || first < 0 || first >= count) return;
  PredictTrackPositionAt(frames, count, track, frames[first].startTime - frames[0].startTime, first, last, x, y);
}

void PredictTrackPositionAt(const IMG_FRAME_ENTRY* frames, int count, const IMG_TRACK& track, double dt, int first,
                            int last, double* x, double* y) {
  *x = track.x;
  *y = track.y;
  // The rate that stands for no motion has to be present in all four fields; a track that moves
  // along one axis goes on.
  if (HasNoMotion(track)) return;
  const double span = (frames != nullptr && count > 0) ? frames[count - 1].startTime - frames[0].startTime : 0;
  *x += AxisOffset(track.xRateStart, track.xRateEnd, dt, span);
  *y += AxisOffset(track.yRateStart, track.yRateEnd, dt, span);
  // The steps above lead to the time asked for, and this offset moves the result to the middle of
  // the part. If the object is at x = 112 at image `first` and the offset is -3, the result is
  // 115.
  double dx = 0, dy = 0;
  ComputeMotionOffset(first, last, 1, &dx, &dy, track.xRateStart, track.yRateStart, track.xRateEnd, track.yRateEnd,
                      frames, count);
  *x -= dx;
  *y -= dy;
}

void BuildTrackStamp(const TrackStampSource& source, const IMG_TRACK& track, TRACK_STAMP_SET& set, int part,
                     int nParts, bool normalized, TRACK_STAMP& stamp) {
  const int size = set.Size();
  // Cleared before anything can return, so a reused stamp does not keep pixels of the previous
  // track.
  stamp.pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
  stamp.valid = 0;
  const int n = source.frames != nullptr ? std::max(source.count, 0) : 0;
  // Starts as an empty range, for which the loops below do nothing.
  int first = 0, last = -1;
  GetPartitionRange(n, part, nParts, &first, &last);
  // Marks the images of this part for the shift computation. Its middle reference time has to
  // match the one behind PredictTrackPosition: if the two differed, the object would sit off the
  // stamp's centre.
  std::vector<int32_t> mask(static_cast<size_t>(n), 0);
  for (int k = std::max(first, 0); k <= last && k < n; ++k) mask[static_cast<size_t>(k)] = 1;
  if (n > 0) {
    ComputeShiftsFromRates(set.shifts, track.xRateStart, track.yRateStart, track.xRateEnd, track.yRateEnd,
                           mask.data(), REF_TIME_MIDDLE, source.frames, n);
  }

  double px = 0, py = 0;
  PredictTrackPosition(source.frames, n, track, first, last, &px, &py);
  stamp.x = RoundedOrigin(px);
  stamp.y = RoundedOrigin(py);
  // Judges the origin alone. A stamp centred just outside the image is still filled where its
  // samples fall inside, but it counts as not valid.
  stamp.valid = (stamp.x >= 0 && stamp.x < source.width && stamp.y >= 0 && stamp.y < source.height) ? 1 : 0;
  // Position and validity are already set here, so a normalized stamp can be valid and yet hold
  // nothing but zeros.
  if (normalized && (source.median == nullptr || source.spread == nullptr)) return;
  // The source may have more images than the set was made for, and the loop below can store one
  // sample per image.
  if (set.scratch.size() < static_cast<size_t>(n)) set.scratch.resize(static_cast<size_t>(n));

  const int r = set.radius;
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) {
      // 64 bits, because the origin can lie as far out as 1e9 and the image's shift is still to be
      // added.
      const int64_t ox = static_cast<int64_t>(stamp.x) + (j - r);
      const int64_t oy = static_cast<int64_t>(stamp.y) + (i - r);
      int samples = 0;
      for (int k = std::max(first, 0); k <= last && k < n; ++k) {
        // Accepted samples are packed at the front: a rejected one does not advance the count, so
        // the next image reuses its place.
        if (Sample(source, set, normalized, k, ox, oy, &set.scratch[static_cast<size_t>(samples)])) ++samples;
      }
      stamp.pixels[static_cast<size_t>(i) * static_cast<size_t>(size) + static_cast<size_t>(j)] =
          MedianOfSamples(set.scratch.data(), samples);
    }
  }
}

void BuildTrackStamps(const TrackStampSource& source, const IMG_TRACK& track, TRACK_STAMP_SET& set) {
  struct Subset {
    int part, nParts;
    bool normalized;
  };
  static constexpr Subset kSubsets[kTrackStampSlots] = {{0, 1, true},  {0, 2, true},  {1, 2, true},  {0, 3, true},
                                                        {1, 3, true},  {2, 3, true},  {0, 2, false}, {1, 2, false},
                                                        {0, 3, false}, {1, 3, false}, {2, 3, false}};
  // Each subset goes into its fixed slot; slots beyond the set's stamps are left out.
  for (const Subset& subset : kSubsets) {
    // The slot comes from the same function that callers can use to look a stamp up, so the order
    // of the table above does not decide where a stamp goes.
    const int slot = GetStampIndex(subset.part, subset.nParts, subset.normalized);
    if (slot < 0 || static_cast<size_t>(slot) >= set.stamps.size()) continue;
    BuildTrackStamp(source, track, set, subset.part, subset.nParts, subset.normalized,
                    set.stamps[static_cast<size_t>(slot)]);
  }
}

void StampCentroid(const uint16_t* pixels, int width, int height, double* x, double* y) {
  // The search starts in the middle, at 32 of 65, which is the pixel where the track is predicted.
  // A brighter neighbour can draw the climb away from there.
  int px = width / 2, py = height / 2;
  ClimbToPeak(pixels, width, height, kClimbHalfWindow, &px, &py);
  double fx = px, fy = py;
  FitPeak5x5(pixels, width, height, px, py, &fx, &fy);
  STAR_MEASUREMENT star{};
  bool fitted = false;
  // The box is placed on the pixel holding the fitted peak, so a fit that moved into the next
  // pixel moves the box too.
  MeasureStarInBox(pixels, width, height, static_cast<int>(fx), static_cast<int>(fy), kCentroidBox, &star, &fitted);
  // Without a fit the result is the centre of that pixel, hence the half added to its index; a
  // peak in pixel 32 gives 32.5.
  if (fitted) {
    *x = star.x;
    *y = star.y;
  } else {
    *x = static_cast<int>(fx) + 0.5;
    *y = static_cast<int>(fy) + 0.5;
  }
}

void MeasureStampCentroid(const TRACK_STAMP_SET& set, const TRACK_STAMP& stamp, double* x, double* y) {
  // Callers get the marker value for both coordinates and have to expect it in place of a
  // position.
  if (!stamp.valid) {
    *x = *y = kNoStampCentroid;
    return;
  }
  const int size = set.Size();
  double cx = 0, cy = 0;
  // The origin pixel has index `radius` in the stamp, so that is subtracted before the origin is
  // added. A centroid at 33.5 with radius 32 and origin 400 lies at 401.5 in the reference image.
  StampCentroid(stamp.pixels.data(), size, size, &cx, &cy);
  *x = cx - set.radius + stamp.x;
  *y = cy - set.radius + stamp.y;
}
