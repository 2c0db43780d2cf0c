// StackInputs: what a stacking kernel reads from its pass: the context's W, H and N, the global
// image buffer, and its arguments by position. Buffers that are missing or smaller than the sizes
// the kernel derives come back null, and the kernel then leaves its output as it was.
#pragma once

#include <cstddef>
#include <cstdint>

#include "compute/motion_frames.h"

class ComputePass;

struct StackInputs {
  int width = 0;     // W
  int height = 0;    // H
  int count = 0;     // N images in the global buffer
  size_t plane = 0;  // W * H
  const uint16_t* images = nullptr;

  // Reads the sizes from the pass's context and the global buffer from argument `imagesArg`.
  // False when there is no context, no pixel or a global buffer too small for N images.
  bool Read(const ComputePass& pass, int imagesArg);

  const uint16_t* Image(int k) const { return images + plane * static_cast<size_t>(k); }
};

// A layer argument's host pixels when it holds at least W x H pixels, else null.
uint16_t* LayerArg(const ComputePass& pass, int index, const StackInputs& in);
// The image mask argument: N include flags, or null when the pass has none (all included).
const int32_t* ImageMaskArg(const ComputePass& pass, int index);
// The eight offset arrays starting at argument `first`; any missing array leaves all null.
MotionArrays MotionArgs(const ComputePass& pass, int first);
// Scalars by position; a missing argument reads as 0.
int32_t IntArg(const ComputePass& pass, int index);
uint16_t ShortArg(const ComputePass& pass, int index);
float FloatArg(const ComputePass& pass, int index);
