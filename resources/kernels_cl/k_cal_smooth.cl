// The smoothing pass of calibration: the background at each pixel is the mean of the row and the
// column statistics (the mean, or the value at a sorted position) of a window of L pixels; the
// last pass divides the calibrated pixel by it and multiplies by the level. Pixels closer than
// L / 2 to an edge keep the working copy's value. Arguments: images, calibrated layer, working
// layer, output, enable, position, level, mean, W, H, last pass, L, image index.
__kernel void k_cal_smooth(__global const ushort *images, __global const ushort *calibrated,
                           __global const ushort *working, __global ushort *out, int enable, int position, float level,
                           int mean, int width, int height, int lastPass, ushort window, ushort index) {
  const int x = (int)get_global_id(0);
  const int y = (int)get_global_id(1);
  if (x >= width || y >= height) return;
  __global const ushort *src = calibrated;
  __global const ushort *work = working;
  if (enable != 1) {
    if (index >= NV_LAYERS) return;
    src = work = images + (ulong)index * (ulong)width * (ulong)height;
  }
  if (src == 0 || work == 0) return;
  const long at = (long)y * (long)width + (long)x;
  const int length = min((int)window, NV_MAX_SMOOTH_WINDOW);
  const int halfLength = length / 2;
  if (length < 1 || y < halfLength || y >= height - halfLength || x < halfLength || x >= width - halfLength) {
    out[at] = work[at];
    return;
  }
  const int p = clamp(position, 0, max(length - 1, 0));
  ushort values[NV_MAX_SMOOTH_WINDOW];
  for (int k = 0; k < length; ++k) values[k] = work[at - halfLength + k];
  const ushort a = NvWindowStatistic(values, length, p, mean != 0);
  for (int k = 0; k < length; ++k) values[k] = work[at + (long)(k - halfLength) * (long)width];
  const ushort c = NvWindowStatistic(values, length, p, mean != 0);
  const float b = ((float)c + (float)a) * 0.5f;
  out[at] = NvCalibratedPixel(lastPass != 1 ? b : (b > 0.0f ? (float)src[at] / b * level : b));
}
