// The integer mean of the included values above 1 at each pixel (0 without any), capped at 65535,
// the images as they lie. Arguments: images, output, image mask (null: all images), W, H.
__kernel void k_stack_avg_zero(__global const ushort* images, __global ushort* out, __global const int* mask,
                               int width, int height) {
  NV_STACK_PIXEL(width, height);
  uint sum = 0;
  uint count = 0;
  for (int k = 0; k < NV_LAYERS; ++k) {
    if (mask != 0 && mask[k] == 0) continue;
    const ushort v = images[plane * (ulong)k + at];
    if (v > 1) {
      sum += v;
      count += 1;
    }
  }
  out[at] = NvMeanPixel(sum, count);
}
