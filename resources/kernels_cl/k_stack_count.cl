// The tracker's count stack (see NvCountPixel). Arguments: images, median layer, output, eight
// offset arrays, W, H, median ceiling, threshold above the median.
__kernel void k_stack_count(__global const ushort *images, __global const ushort *median, __global ushort *out,
                            NV_OFFSET_PARAMS, int width, int height, ushort ceiling, ushort threshold) {
  const int x = (int)get_global_id(0);
  const int y = (int)get_global_id(1);
  if (x >= width || y >= height) return;
  out[(long)y * (long)width + (long)x] =
      NvCountPixel(images, median, 0, NV_OFFSET_ARGS, x, y, width, height, ceiling, threshold);
}
