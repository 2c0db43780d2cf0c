// The maximum of the included images at each pixel, the images as they lie.
// Arguments: images, output, image mask (null: all images), W, H.
__kernel void k_stack_max_zero(__global const ushort* images, __global ushort* out, __global const int* mask,
                               int width, int height) {
  NV_STACK_PIXEL(width, height);
  ushort best = 0;
  for (int k = 0; k < NV_LAYERS; ++k) {
    if (mask != 0 && mask[k] == 0) continue;
    const ushort v = images[plane * (ulong)k + at];
    best = v > best ? v : best;
  }
  out[at] = best;
}
