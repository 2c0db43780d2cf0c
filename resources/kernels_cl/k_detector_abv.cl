// Sources above the threshold in the tracker's stack: peaks of at least the threshold that
// enough images counted (half the image count), falling off in all directions, the maximum of
// their 11 x 11 square and compact; writes the core's sum there and leaves every other pixel.
// Arguments: input layer, count layer, output, W, H, threshold.
__kernel void k_detector_abv(__global const ushort *in, __global const ushort *counts, __global ushort *out, int width,
                             int height, ushort threshold) {
  const int x = (int)get_global_id(0);
  const int y = (int)get_global_id(1);
  if (x >= width || y >= height || !NvIsDetectCandidate(x, y, width, height)) return;
  const long at = (long)y * (long)width + (long)x;
  const int m = NvColumnPeak(in, width, x, y, threshold);
  if (m < 0 || counts[at] < REPLACE_WITH_HALF_LENGTH) return;
  if (!NvPassesProfile(in, width, x, y) || !NvIsSquareMaximum(in, width, x, y, m)) return;
  int core[9];
  NvCore(in, width, x, y, false, 0.0f, core);
  if (!NvIsCompact(core, NvAt(in, width, x, y))) return;
  out[at] = NvSaturatedSum(core);
}
