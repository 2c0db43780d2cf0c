// The whole-pixel displacement of an object moving at given rates between the reference time of
// the motion stacks and the mid-time of a frame.
#pragma once

#include "compute/img_frame_entry.h"

// (dx, dy): where an object that stands at (x, y) in the stacks of a motion lies at the mid-time
// of frame `first` (frames 0 and count - 1 when first and last are both -1), each rounded half
// away from zero. Reference time: mode 0 the first's mid-time, 2 the last's, 1 half-way between
// them, other modes 0. The rates change linearly from start to end over the table's span of
// start times; a rate of 0 on either axis gives (0, 0). (0, 0) without frames.
void ComputeMotionOffset(int first, int last, int refMode, double* dx, double* dy, double xStartRate,
                         double yStartRate, double xEndRate, double yEndRate, const IMG_FRAME_ENTRY* frames,
                         int count);
