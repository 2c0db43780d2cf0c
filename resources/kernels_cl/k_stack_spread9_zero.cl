// The interquartile spread of the 3 x 3 minimum and maximum of every image (no image mask) whose
// maximum is above 1; 1 on the outermost pixels. Arguments: images, output, W, H.
__kernel void k_stack_spread9_zero(__global const ushort *images, __global ushort *out, int width, int height) {
  const int x = (int)get_global_id(0);
  const int y = (int)get_global_id(1);
  if (x >= width || y >= height) return;
  const ulong at = (ulong)y * (ulong)width + (ulong)x;
  if (y == 0 || y == height - 1 || width < 3 || x == 0 || x == width - 1) {
    out[at] = 1;
    return;
  }
  const ulong plane = (ulong)width * (ulong)height;
  ushort values[2 * NV_SLOTS];
  int c = 0;
  for (int k = 0; k < NV_LAYERS; ++k) {
    __global const ushort *image = images + plane * (ulong)k;
    ushort lo = 65535, hi = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const ushort v = image[(long)(y + dy) * (long)width + (long)(x + dx)];
        lo = min(lo, v);
        hi = max(hi, v);
      }
    }
    if (hi > 1) {
      values[c++] = lo;
      values[c++] = hi;
    }
  }
  NvSort(values, c);
  out[at] = NvSpread(values, c);
}
