// The interquartile spread of every image's value above 1 at each pixel (no image mask), at least
// 1. Arguments: images, output, W, H.
__kernel void k_stack_spread_zero(__global const ushort *images, __global ushort *out, int width, int height) {
  NV_STACK_PIXEL(width, height);
  ushort values[NV_SLOTS];
  int c = 0;
  for (int k = 0; k < NV_LAYERS; ++k) {
    const ushort v = images[plane * (ulong)k + at];
    if (v > 1) values[c++] = v;
  }
  NvSort(values, c);
  out[at] = NvSpread(values, c);
}
