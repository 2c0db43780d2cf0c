// The integer mean of the truncated bilinear samples along the motion whose corner pixel is above
// 1; 0 in the border and where the gate is closed. Arguments: images, output, mask layer, image
// mask, eight offset arrays, W, H, gate flag.
__kernel void k_stack_avg_motion(__global const ushort *images, __global ushort *out, __global const ushort *maskLayer,
                                 __global const int *mask, NV_OFFSET_PARAMS, int width, int height, int flag) {
  const int x = (int)get_global_id(0);
  const int y = (int)get_global_id(1);
  if (x >= width || y >= height) return;
  const long at = (long)y * (long)width + (long)x;
  if (!NvInsideMotionBorder(x, y, width, height) || !NvGateOpen(maskLayer, flag, x, y, width)) {
    out[at] = 0;
    return;
  }
  const ulong plane = (ulong)width * (ulong)height;
  uint sum = 0, count = 0;
  for (int k = 0; k < NV_LAYERS; ++k) {
    NvFrame f;
    if (!NvBilinearFrame(k, mask, NV_OFFSET_ARGS, width, height, &f)) continue;
    const long i = NvSampleIndex(&f, x, y, width, height, NV_SAMPLE_MARGIN);
    if (i < 0) continue;
    __global const ushort *image = images + plane * (ulong)k;
    if (image[i] <= 1) continue;
    sum += NvToPixel(NvBilinear(image, i, width, &f));
    count += 1;
  }
  out[at] = NvMeanPixel(sum, count);
}
