// The median along the motion of 100 x the bilinear mix of (pixel - median) / spread, saturated at
// 65535. Arguments: images, median layer, spread layer, output, mask layer, image mask, eight
// offset arrays, W, H, gate flag, median ceiling and mode (not read).
__kernel void k_stack_median_abv_spread(__global const ushort *images, __global const ushort *median,
                                        __global const ushort *spread, __global ushort *out,
                                        __global const ushort *maskLayer, __global const int *mask,
                                        NV_OFFSET_PARAMS, int width, int height, int flag, ushort ceiling,
                                        ushort mode) {
  const int x = (int)get_global_id(0);
  const int y = (int)get_global_id(1);
  if (x >= width || y >= height) return;
  out[(long)y * (long)width + (long)x] =
      NvMotionMedian(NV_SAMPLE_ABOVE_SPREAD, images, median, spread, maskLayer, mask, NV_OFFSET_ARGS, x, y, width,
                     height, flag, 0, false);
}
