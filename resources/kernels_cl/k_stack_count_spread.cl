// The tracker's spread count (see NvCountPixel). Arguments: images, median layer, spread layer,
// output, eight offset arrays, W, H, threshold in hundredths of the spread.
__kernel void k_stack_count_spread(__global const ushort *images, __global const ushort *median,
                                   __global const ushort *spread, __global ushort *out, NV_OFFSET_PARAMS, int width,
                                   int height, ushort threshold) {
  const int x = (int)get_global_id(0);
  const int y = (int)get_global_id(1);
  if (x >= width || y >= height) return;
  out[(long)y * (long)width + (long)x] =
      NvCountPixel(images, median, spread, NV_OFFSET_ARGS, x, y, width, height, 0, threshold);
}
