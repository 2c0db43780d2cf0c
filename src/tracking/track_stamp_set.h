// Stamps that follow a track through the image set: for a part of the set (the whole set, a half
// or a third) every stamp pixel is the median over the part's images of the bilinearly sampled
// pixel where the object would be, raw or normalized against the set's median and spread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "compute/img_frame_entry.h"
#include "compute/motion_shift_tables.h"
#include "image/frame_range_times.h"
#include "tracking/img_track.h"

class CImgData;

constexpr int kTrackStampSlots = 11;
constexpr int kMinStampRadius = 32;
// Centroid of a stamp that is not valid.
constexpr double kNoStampCentroid = -999;

struct TRACK_STAMP {
  std::vector<uint16_t> pixels;  // (2r + 1)² values, row-major
  uint8_t valid = 0;             // the origin lies inside the reference image
  int32_t x = 0;                 // reference-image pixel on which the stamp is centred
  int32_t y = 0;
};

// The work area of one grading thread.
struct TRACK_STAMP_SET {
  MotionShiftTables shifts;  // the eight per-image arrays, refilled for every stamp
  std::vector<TRACK_STAMP> stamps;
  int32_t radius = kMinStampRadius;
  std::vector<uint16_t> scratch;  // one sample per image for the medians

  int Size() const { return 2 * radius + 1; }
};

// What stamps are built from: the frames of the set (pixels and times, image k's plane of
// width x height pixels), and for normalized stamps the per-pixel median and spread of the set.
struct TrackStampSource {
  const IMG_FRAME_ENTRY* frames = nullptr;
  int count = 0;
  int width = 0;
  int height = 0;
  const uint16_t* median = nullptr;
  const uint16_t* spread = nullptr;
  double pixelScale = 0;  // arcseconds per pixel of the reference image
  // Plain stamps of star-cleaned frames (each frame less the median, lifted by cleanPedestal).
  bool starCleaned = false;
  float cleanPedestal = 0;
};

// The frames, size and pixel scale of the reference image; with stacks, its median and spread
// stacks as well (computed by the image on first use, so not from several threads at once).
TrackStampSource StampSourceOf(CImgData& reference, bool withStacks);
// The same with its median stack, whose plain stamps are star-cleaned (StarCleanedValue) and
// lifted by `pedestal`; plain stamps as StampSourceOf's when the image has no median stack.
TrackStampSource StarCleanedSourceOf(CImgData& reference, double pedestal);

// A set of imageCount entries per array and stampCount (at most 11) zero stamps; a radius of 32
// or less becomes 32.
std::unique_ptr<TRACK_STAMP_SET> NewStampSet(int imageCount, int stampCount, int radius);
void FreeStampSet(std::unique_ptr<TRACK_STAMP_SET>& set);

// Slot of a subset: 0 whole, 1-2 halves, 3-5 thirds (normalized), 6-7 halves, 8-10 thirds (raw);
// -1 for any other combination.
int GetStampIndex(int part, int nParts, bool normalized);

// The track's pixel position in the reference image at the middle of the images first..last:
// its X, Y moved by its search motion from image 0's time to image first's, less the motion
// from the middle of the part to image first. X, Y when all four rates are 1e9.
void PredictTrackPosition(const IMG_FRAME_ENTRY* frames, int count, const IMG_TRACK& track, int first, int last,
                          double* x, double* y);
// The same at dt seconds after image 0's time instead of image first's: X, Y moved by the search
// motion over dt (its rates changing linearly over the frame table's span), less the motion offset
// of the part first..last with the middle reference. Without frames the span and offset are 0.
void PredictTrackPositionAt(const IMG_FRAME_ENTRY* frames, int count, const IMG_TRACK& track, double dt, int first,
                            int last, double* x, double* y);

// Fills one stamp of the set for part `part` of nParts along the track's search motion.
void BuildTrackStamp(const TrackStampSource& source, const IMG_TRACK& track, TRACK_STAMP_SET& set, int part,
                     int nParts, bool normalized, TRACK_STAMP& stamp);
// Fills the eleven slots in index order; the set must have eleven stamps.
void BuildTrackStamps(const TrackStampSource& source, const IMG_TRACK& track, TRACK_STAMP_SET& set);

// Centroid of the brightest object near the centre of a pixel array (pixel-centre convention).
void StampCentroid(const uint16_t* pixels, int width, int height, double* x, double* y);
// The stamp's centroid in reference-image coordinates; -999, -999 for a stamp that is not valid.
void MeasureStampCentroid(const TRACK_STAMP_SET& set, const TRACK_STAMP& stamp, double* x, double* y);
