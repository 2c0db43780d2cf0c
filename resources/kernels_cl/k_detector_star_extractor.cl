// Star peaks above the level (see NvDetectPeak); the mode chooses the tests. Arguments: input,
// output, level, W, H, mode.
__kernel void k_detector_star_extractor(__global const ushort *in, __global ushort *out, float level, int width,
                                        int height, ushort mode) {
  NvDetectPeak(in, out, level, width, height, mode);
}
