// Mutual-event photometry steps without a window.
#include "photometry/phemu_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "image/value_list_stats.h"

// Computes the sky level, batch size and export text from plain values, keeping no state between
// calls. The sampling step grows with the region's area, which limits how many values
// PhemuSkyLevel has to sort.
int PhemuSkySampleStep(int64_t area) {
  int step = 1;
  for (int64_t limit = 10000; limit <= 100000000 && area >= limit; limit *= 10) step *= 2;
  return step;
}

double PhemuSkyLevel(const uint16_t* pixels, int width, int height, const PhemuRegion& region, int dx, int dy) {
  const int64_t area = static_cast<int64_t>(region.width) * region.height;
  const int step = PhemuSkySampleStep(area);
  ValueList samples;
  int64_t n = 0;
  for (int j = 0; j < region.height; ++j) {
    for (int i = 0; i < region.width; ++i, ++n) {
      // n also counts pixels that fall outside the image, so the sampling pattern within the
      // region does not change with the shift.
      if (n % step != 0) continue;
      const int x = region.x + i + dx, y = region.y + j + dy;
      if (x < 0 || y < 0 || x >= width || y >= height) continue;
      samples.push_back(pixels[static_cast<size_t>(y) * width + x]);
    }
  }
  SortValueList(samples);
  double level = 0;
  ListPercentile(samples, &level, 0.5);
  return level;
}

int PhemuBatchSize(double maxSizeGB, int width, int height) {
  const double imageBytes = 2.0 * width * height;
  // Written as negated comparisons so that NaN is caught as well.
  if (!(imageBytes > 0) || !(maxSizeGB > 0)) return 1;
  // 1 GB with 4096 x 4096 images: 1073741824 / 33554432 = 32.
  const double count = std::floor(maxSizeGB * 1073741824.0 / imageBytes);
  return count >= 1 ? static_cast<int>(std::min(count, 1e9)) : 1;
}

std::string PhemuCsvText(const std::vector<PhemuResultRow>& rows) {
  std::string text = "DateObs,TgtX,TgtY,RefX,RefY,SkyBkgnd,FluxTgt,FluxRef,Tgt/Ref\r\n";
  for (const PhemuResultRow& r : rows) {
    char line[512];
    // The divisor is held at 1 or more, so a zero or negative reference flux cannot blow up or
    // flip the ratio.
    std::snprintf(line, sizeof line, "%f,%.1f,%.1f,%.1f,%.1f,%f,%f,%f,%f\r\n", r.time, r.targetX, r.targetY, r.refX,
                  r.refY, r.sky, r.targetFlux, r.refFlux, r.targetFlux / std::max(1.0, r.refFlux));
    text += line;
  }
  return text;
}
