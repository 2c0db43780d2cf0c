// The maximum of every image's pixel at its whole-pixel motion offset where that lies inside the
// image (no border, gate or image mask). Arguments: images, output, image mask (not read), eight
// offset arrays, W, H.
__kernel void k_stack_max_motion(__global const ushort *images, __global ushort *out, __global const int *mask,
                                 NV_OFFSET_PARAMS, int width, int height) {
  const int x = (int)get_global_id(0);
  const int y = (int)get_global_id(1);
  if (x >= width || y >= height) return;
  const ulong plane = (ulong)width * (ulong)height;
  ushort best = 0;
  for (int k = 0; k < NV_LAYERS; ++k) {
    NvFrame f;
    if (!NvWholeFrame(k, NV_OFFSET_ARGS, width, height, &f)) continue;
    const long i = NvSampleIndex(&f, x, y, width, height, 0);
    if (i < 0) continue;
    best = max(best, images[plane * (ulong)k + (ulong)i]);
  }
  out[(long)y * (long)width + (long)x] = best;
}
