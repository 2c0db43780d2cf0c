// The pixels round a track's path with the track's own mover left out. The median stack of a set
// holds its stars, but a slow mover sits on the same pixels in many frames and leaves part of its
// light there too; at each pixel near the path only the frames in which the mover is further away
// than its profile's width are combined, so what remains is the static light alone.
#pragma once

#include <cstdint>
#include <vector>

struct OBSERVATION_JOB;
struct OBSERVATION_ENTRY;

// The fewest frames a pixel must keep, once the mover's frames are left out, for its median to
// stand for its static light.
constexpr int kMoverFreeMinFrames = 3;
// The fewest frames a pixel of a set of `frameCount` must keep for its static light to be judged:
// a quarter of the set, at least kMoverFreeMinFrames. The frames left next to the mover's own hold
// the wings of its profile; with more of them the median keeps the furthest.
int MoverFreeJudgedFrames(int frameCount);

// The mover's trail in each frame of the set (reference-image pixels, the convention of the
// observations' positions: pixel i covers i .. i + 1), from the start to the end of its exposure.
struct MoverPath {
  std::vector<double> x0, y0, x1, y1;
  double coverRadius = 0;  // pixels: within this of its trail the mover covers a pixel

  int FrameCount() const { return static_cast<int>(x0.size()); }
  // Whether the mover covers the point (px, py) in frame k.
  bool Covers(int k, double px, double py) const;
};

// The path of the job's track through its frames, laid through the job's measured observations
// (their mean offset from the track's motion) or, without any, through the track's own position.
// Its cover radius is one profile width (the observations' T_FWHM, else 3 pixels) and a pixel for
// the prediction. Empty without a track or a frame table.
MoverPath MoverPathOfJob(const OBSERVATION_JOB& job);

// What the job keeps for its track: per pixel of the reference image, the median of the frames in
// which the mover does not cover it, and how many frames that was. Pixels the mover never covers
// hold the set's median stack and the frame count; a pixel left with fewer than
// kMoverFreeMinFrames frames keeps the median stack's value.
struct MoverFreePixels {
  std::vector<uint16_t> median;
  std::vector<uint16_t> frames;
  int width = 0;
  int frameCount = 0;

  bool Empty() const { return median.empty(); }
  int FramesAt(int x, int y) const { return frames[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
  uint16_t MedianAt(int x, int y) const { return median[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// The job's mover-free pixels, made on first use for the job's current track (RunObservationJob
// clears them); empty when the set has no median stack.
const MoverFreePixels& MoverFreePixelsOf(OBSERVATION_JOB& job);

// Whether the mover covers the entry's photometry aperture: a pixel of it keeps fewer frames than
// MoverFreeJudgedFrames. *fewest gets the fewest frames any pixel of it keeps
// (the set's frame count when the mover covers none).
bool MoverCoversAperture(OBSERVATION_JOB& job, const OBSERVATION_ENTRY& entry, int* fewest);
