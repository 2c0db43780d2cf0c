// Saturated stars: peaks at the centre of their plateau along the column and the row, the maximum
// of their 11 x 11 square; writes 10000 log10 of the 9 x 9 sum above the background. Arguments:
// input, output, W, H, threshold (not read), background.
__kernel void k_detector_saturated(__global const ushort *in, __global ushort *out, int width, int height,
                                   int threshold, int background) {
  const int x = (int)get_global_id(0);
  const int y = (int)get_global_id(1);
  if (x >= width || y >= height || !NvIsDetectCandidate(x, y, width, height)) return;
  const int level = clamp(background, 0, 65535);
  const int t = NvColumnPeak(in, width, x, y, level);
  if (t < 0) return;
  int first = -1, last = -1;
  for (int yy = y - 9; yy <= y + 7; ++yy) {
    if (NvAt(in, width, x, yy) >= t) {
      if (first < 0) first = yy;
      last = yy;
    }
  }
  if ((first + last) / 2 != y) return;
  first = last = -1;
  for (int xx = x - 8; xx <= x + 8; ++xx) {
    if (NvAt(in, width, xx, y) >= t) {
      if (first < 0) first = xx;
      last = xx;
    }
  }
  if ((first + last) / 2 != x) return;
  if (!NvIsSquareMaximum(in, width, x, y, t)) return;
  long s = 0;
  for (int yy = y - 4; yy <= y + 4; ++yy) {
    for (int xx = x - 4; xx <= x + 4; ++xx) s += NvAt(in, width, xx, yy) - background;
  }
  ushort value = 0;
  if (s >= 2) {
    const float v = 10000.0f * log10((float)s);
    value = v < 1.0f ? (ushort)0 : (v >= 65535.0f ? (ushort)65535 : (ushort)v);
  }
  out[(long)y * (long)width + (long)x] = value;
}
