// The row pass of the smoothing filter over image `image` of the global buffer. Arguments: images,
// output, image, W, H, factor (not read), radius, filter table.
__kernel void k_downsample_row(__global const ushort *images, __global ushort *out, int image, int width, int height,
                               int factor, int radius, __global const float *table) {
  const int x = (int)get_global_id(0);
  const int y = (int)get_global_id(1);
  if (x >= width || y >= height || image < 0 || table == 0) return;
  __global const ushort *src = images + (ulong)image * (ulong)width * (ulong)height;
  out[(long)y * (long)width + (long)x] = NvFilterPixel(src, table, width, height, radius, x, y, false);
}
