// The kappa-sigma stack of the included images as they lie, the values outside the bounds
// dropped. Arguments: images, output, image mask, W, H, iterations, kappa.
__kernel void k_stack_ksigma_regular_zero(__global const ushort *images, __global ushort *out, __global const int *mask,
                                int width, int height, int iterations, float kappa) {
  const int x = (int)get_global_id(0);
  const int y = (int)get_global_id(1);
  if (x >= width || y >= height) return;
  out[(long)y * (long)width + (long)x] = NvKappaSigmaZero(images, mask, x, y, width, height, iterations, kappa, false);
}
