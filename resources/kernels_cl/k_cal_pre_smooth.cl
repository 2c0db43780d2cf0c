// Calibration of image `index` before smoothing: less the scaled dark, divided by the flat and
// multiplied by its level where the flat is not 0, then gain and offset; truncated into
// 0 .. 65535. Arguments: images, dark layer, flat layer, output, dark present, flat present, dark
// factor, flat level, gain, offset, W, H, image index.
__kernel void k_cal_pre_smooth(__global const ushort *images, __global const ushort *dark, __global const ushort *flat,
                               __global ushort *out, int darkPresent, int flatPresent, float darkFactor,
                               float flatLevel, float gain, float offset, int width, int height, ushort index) {
  const int x = (int)get_global_id(0);
  const int y = (int)get_global_id(1);
  if (x >= width || y >= height || index >= NV_LAYERS) return;
  const ulong at = (ulong)y * (ulong)width + (ulong)x;
  float v = images[(ulong)index * (ulong)width * (ulong)height + at];
  if (darkPresent == 1 && dark != 0) v -= darkFactor * (float)dark[at];
  if (flatPresent == 1 && flat != 0 && flat[at] != 0) v = v / (float)flat[at] * flatLevel;
  out[at] = NvCalibratedPixel(v * gain + offset);
}
