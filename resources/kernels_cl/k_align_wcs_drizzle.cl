// Drizzle of the included images onto an output of s W x s H pixels: each image's drop box (the
// output pixel's corners mapped through the image's position grid) shares its area among the four
// input pixels it overlaps; a drop below 2 counts is left out. Weighted mean (method 0) or median
// of the images' drops. Arguments: images, output, s, method, drop factor, flip flags, include
// flags, grid x planes, grid y planes, grid columns, grid rows, grid step, W, H.

#ifdef cl_khr_fp64
// A flipped image's box moves one pixel back along both axes.
#define NV_DRIZZLE_FLIP_SHIFT 1.0f
#define NV_DRIZZLE_MIN_DROP 2.0f

ushort NvDrizzlePixel(double value) {
  if (!(value > 0)) return 0;
  if (value >= 65535.0) return 65535;
  return (ushort)value;
}

// The drop of one image: its value and the area of the box inside the image.
float NvDropBox(__global const ushort *pixels, int width, int height, float left, float right, float bottom,
                float top, float factor, double *weight) {
  const float cx = (left + right) / 2, cy = (bottom + top) / 2;
  float sx = trunc(cx), sy = trunc(cy);
  if (cx < sx + 0.5f) sx -= 1;
  if (cy < sy + 0.5f) sy -= 1;
  const double f2 = (double)factor * (double)factor;
  const int di[4] = {0, 1, 1, 0}, dj[4] = {0, 0, 1, 1};
  double value = 0;
  *weight = 0;
  for (int n = 0; n < 4; ++n) {
    const float cellLeft = sx + (float)di[n], cellBottom = sy + (float)dj[n];
    const float r = cellLeft + 1 < right ? cellLeft + 1 : right;
    const float l = left < cellLeft ? cellLeft : left;
    const float t = cellBottom + 1 < top ? cellBottom + 1 : top;
    const float b = bottom < cellBottom ? cellBottom : bottom;
    const float w = r - l, h = t - b;
    if (!(w > 0 && h > 0)) continue;
    const double column = (double)cellLeft + 1, line = (double)cellBottom + 1;
    if (!(column >= 0 && column < width && line >= 0 && line < height)) continue;
    const double area = (double)w * (double)h;
    value += pixels[(ulong)line * (ulong)width + (ulong)column] * area * f2;
    *weight += area;
  }
  return (float)value;
}

__kernel void k_align_wcs_drizzle(__global const ushort *images, __global ushort *out, int scale, int method,
                                  float factor, __global const int *flip, __global const int *include,
                                  __global const float *gridX, __global const float *gridY, int gw, int gh, int step,
                                  int width, int height) {
  const int x = (int)get_global_id(0);
  const int y = (int)get_global_id(1);
  const int outWidth = width * scale;
  if (scale < 1 || x >= outWidth || y >= height * scale || gw <= 0 || gh <= 0 || step <= 0) return;
  const ulong plane = (ulong)width * (ulong)height;
  const ulong cells = (ulong)gw * (ulong)gh;
  double totalWeight = 0, totalValue = 0;
  ushort counted[NV_SLOTS];
  int n = 0;
  const float fx = (float)x, fy = (float)y;
  for (int k = 0; k < NV_LAYERS; ++k) {
    if (include[k] == 0) continue;
    __global const float *px = gridX + cells * (ulong)k;
    __global const float *py = gridY + cells * (ulong)k;
    const double u0 = (double)fx / step, v0 = (double)fy / step;
    const double u1 = (double)(fx + 1.0f) / step, v1 = (double)(fy + 1.0f) / step;
    const double x00 = NvBilinearGridF32(px, gw, gh, u0, v0), y00 = NvBilinearGridF32(py, gw, gh, u0, v0);
    const double x10 = NvBilinearGridF32(px, gw, gh, u1, v0);
    const double y11 = NvBilinearGridF32(py, gw, gh, u1, v1);
    float left = (float)(x10 < x00 ? x10 : x00), right = (float)(x00 < x10 ? x10 : x00);
    float bottom = (float)(y11 < y00 ? y11 : y00), top = (float)(y00 < y11 ? y11 : y00);
    if (flip[k] != 0) {
      left -= NV_DRIZZLE_FLIP_SHIFT;
      right -= NV_DRIZZLE_FLIP_SHIFT;
      bottom -= NV_DRIZZLE_FLIP_SHIFT;
      top -= NV_DRIZZLE_FLIP_SHIFT;
    }
    double weight = 0;
    const float drop = NvDropBox(images + plane * (ulong)k, width, height, left, right, bottom, top, factor, &weight);
    if (!(drop >= NV_DRIZZLE_MIN_DROP)) continue;
    totalWeight += weight;
    totalValue += drop;
    counted[n++] = NvDrizzlePixel(trunc(drop));
  }
  ushort result = 0;
  if (method == 0) {
    result = totalWeight > 0 ? NvDrizzlePixel(trunc(totalValue / totalWeight)) : (ushort)0;
  } else if (n > 0) {
    NvSort(counted, n);
    result = (n & 1) != 0 ? counted[n / 2] : (ushort)(((uint)counted[n / 2 - 1] + counted[n / 2]) / 2);
  }
  out[(ulong)y * (ulong)outWidth + (ulong)x] = result;
}
#endif
