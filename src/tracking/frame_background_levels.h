// The sky levels of a search's frames brought to the first frame's before the median and spread
// stacks are made. The stacks compare every frame with the per-pixel median over the set; on a
// real night the sky of one frame can lie thousands of counts above another's (twilight, moon,
// thin cloud), and the spread between frames then buries a mover that a level sky would show.
#pragma once

#include <cstdint>
#include <vector>

struct IMG_FRAME_ENTRY;

struct FrameBackgroundLevels {
  std::vector<double> levels;   // background median of each frame (counts)
  std::vector<int32_t> offsets;  // counts taken off each frame (0 where the frame was left)
  int levelled = 0;             // frames whose pixels were changed
  int32_t lowest = 0;           // the smallest and largest offset applied
  int32_t highest = 0;
};

// The background median and noise (1.4826 x the median absolute deviation) of one frame from a
// regular grid of pixels (every `step`-th pixel of every `step`-th row); pixels below 2 (empty
// areas of aligned frames) are left out. False when no pixel counts.
bool MeasureFrameBackground(const uint16_t* pixels, int width, int height, int step, double* level, double* noise);

// Measures every frame of the table and subtracts from each frame whose background differs from
// the first frame's by more than that frame's noise the difference (rounded), keeping pixels below
// 2 as they are and clamping the others to 2..65535. Frames within their noise are left as they
// are, so a series of one sky level is not touched.
FrameBackgroundLevels LevelFrameBackgrounds(const IMG_FRAME_ENTRY* frames, int count, int width, int height);
