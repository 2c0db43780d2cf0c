// Times of a range of frames of an image set: the mid time between the first and the last frame
// and the exposure-weighted time, and the consecutive parts the set is split into.
#pragma once

#include "compute/img_frame_entry.h"

// Frame time of each frame: start + exposure / 2 for time mode 0, start - exposure / 2 for mode 2,
// the start otherwise.
double FrameTimeOfMode(const IMG_FRAME_ENTRY& frame, int timeMode);

// Over frames first ... last (clipped to the table): mid time = (t first + t last) / 2, weighted
// time = sum(exposure x t) / sum(exposure) (the plain mean when no frame has an exposure). False,
// with both 0, when no frame lies in the range.
bool ComputeFrameRangeTimes(int first, int last, const IMG_FRAME_ENTRY* frames, int frameCount, int timeMode,
                            double* midTime, double* weightedTime);

// First and last index (inclusive) of part `part` of `count` images split into nParts
// consecutive parts, the first count % nParts parts one image longer. An empty part gives
// last = first - 1; part >= nParts gives first = last = count; nParts <= 0 gives 0, 0.
void GetPartitionRange(int count, int part, int nParts, int* first, int* last);
