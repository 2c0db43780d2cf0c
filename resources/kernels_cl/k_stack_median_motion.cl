// The median of the bilinear samples along the motion whose corner pixel is above 1. Arguments:
// images, output, mask layer, image mask, eight offset arrays, W, H, gate flag.
__kernel void k_stack_median_motion(__global const ushort *images, __global ushort *out,
                                    __global const ushort *maskLayer, __global const int *mask, NV_OFFSET_PARAMS,
                                    int width, int height, int flag) {
  const int x = (int)get_global_id(0);
  const int y = (int)get_global_id(1);
  if (x >= width || y >= height) return;
  out[(long)y * (long)width + (long)x] = NvMotionMedian(NV_SAMPLE_PIXEL, images, 0, 0, maskLayer, mask, NV_OFFSET_ARGS,
                                                        x, y, width, height, flag, 0, false);
}
