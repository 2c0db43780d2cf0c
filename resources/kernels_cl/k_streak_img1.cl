// The significance of image i's excess over the median: (image - median) / (spread x factor), the
// plain excess where spread x factor is not positive, 0 below the median; saturated at 65535.
// Arguments: images, output, median layer, spread layer, W, H, image index, factor.
__kernel void k_streak_img1(__global const ushort *images, __global ushort *out, __global const ushort *median,
                            __global const ushort *spread, int width, int height, int image, float factor) {
  NV_STACK_PIXEL(width, height);
  if (image < 0) return;
  const ushort value = images[plane * (ulong)image + at];
  const int excess = value >= median[at] ? (int)value - (int)median[at] : 0;
  const float scale = (float)spread[at] * factor;
  if (scale > 0.0f) {
    const float quotient = (float)excess / scale;
    out[at] = quotient >= 65535.0f ? (ushort)65535 : (ushort)quotient;
  } else {
    out[at] = (ushort)excess;
  }
}
