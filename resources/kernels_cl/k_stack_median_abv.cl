// The median along the motion of the bilinear mix of pixel - median; with mode 1 an image whose
// median at the sample corner is above the ceiling gives 0. Arguments: images, median layer,
// output, mask layer, image mask, eight offset arrays, W, H, gate flag, median ceiling, mode.
__kernel void k_stack_median_abv(__global const ushort *images, __global const ushort *median, __global ushort *out,
                                 __global const ushort *maskLayer, __global const int *mask, NV_OFFSET_PARAMS,
                                 int width, int height, int flag, ushort ceiling, ushort mode) {
  const int x = (int)get_global_id(0);
  const int y = (int)get_global_id(1);
  if (x >= width || y >= height) return;
  out[(long)y * (long)width + (long)x] =
      NvMotionMedian(NV_SAMPLE_ABOVE_MEDIAN, images, median, 0, maskLayer, mask, NV_OFFSET_ARGS, x, y, width, height,
                     flag, ceiling, mode != 0);
}
