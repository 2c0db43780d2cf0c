// The 7 x 7 window sum of the significance image (positions inside the layer only), 0 where the
// window holds fewer than three nonzero values; saturated at 65535. Arguments: images (not read),
// output, input layer, W, H.
__kernel void k_streak_img2(__global const ushort *images, __global ushort *out, __global const ushort *in,
                            int width, int height) {
  NV_STACK_PIXEL(width, height);
  const int yFrom = max(0, y - 3), yTo = min(height - 1, y + 3);
  const int xFrom = max(0, x - 3), xTo = min(width - 1, x + 3);
  ulong sum = 0;
  int nonZero = 0;
  for (int v = yFrom; v <= yTo; ++v) {
    __global const ushort *row = in + (ulong)v * (ulong)width;
    for (int u = xFrom; u <= xTo; ++u) {
      sum += row[u];
      nonZero += row[u] != 0 ? 1 : 0;
    }
  }
  out[at] = nonZero < 3 ? (ushort)0 : (ushort)min(sum, (ulong)65535);
}
