// Alignment star peaks above the level, with the profile test and without the shape test.
// Arguments: input, output, level, W, H.
__kernel void k_detector_align_extractor(__global const ushort *in, __global ushort *out, float level, int width,
                                         int height) {
  NvDetectPeak(in, out, level, width, height, 2);
}
