// The median of the included values above 1 at each pixel (0 without any), the images as they
// lie. Missing values take fillers alternating below and above all values, so the median of the
// valid values lands on the middle slot. Arguments: images, output, image mask (null: all), W, H.
__kernel void k_stack_median_zero(__global const ushort *images, __global ushort *out, __global const int *mask,
                                  int width, int height) {
  NV_STACK_PIXEL(width, height);
  int slots = 0;
  for (int k = 0; k < NV_LAYERS; ++k) slots += (mask == 0 || mask[k] != 0) ? 1 : 0;
  ushort values[NV_SLOTS];
  ushort filler = (slots % 2 == 1) ? (ushort)65535 : (ushort)0;
  int valid = 0;
  int s = 0;
  for (int k = 0; k < NV_LAYERS; ++k) {
    if (mask != 0 && mask[k] == 0) continue;
    const ushort v = images[plane * (ulong)k + at];
    valid += v > 1 ? 1 : 0;
    values[s++] = NvSlotValue(v, v > 1, &filler, (ushort)65535);
  }
  NvSort(values, slots);
  out[at] = (slots == 0 || valid == 0) ? (ushort)0 : values[slots / 2];
}
