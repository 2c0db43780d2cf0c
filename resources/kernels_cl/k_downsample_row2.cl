// The row pass of the smoothing filter over a layer. Arguments: source, output, W, H, factor (not
// read), radius, filter table.
__kernel void k_downsample_row2(__global const ushort *src, __global ushort *out, int width, int height, int factor,
                                int radius, __global const float *table) {
  const int x = (int)get_global_id(0);
  const int y = (int)get_global_id(1);
  if (x >= width || y >= height || table == 0) return;
  out[(long)y * (long)width + (long)x] = NvFilterPixel(src, table, width, height, radius, x, y, false);
}
