// A synthetic coma added to a frame: surface brightness 4000 / rho counts per pixel out to 60 px
// round a centre pixel (rho at least 0.5), clipped at 65535.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace testsupport {

constexpr double kComaBrightness = 4000.0;
constexpr double kComaExtent = 60.0;

inline void AddSyntheticComa(uint16_t* pixels, int width, int height, int cx, int cy) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double rho = std::max(0.5, std::hypot(x - cx, y - cy));
      if (rho > kComaExtent) continue;
      uint16_t& v = pixels[static_cast<size_t>(y) * width + x];
      v = static_cast<uint16_t>(std::min(65535.0, v + std::round(kComaBrightness / rho)));
    }
  }
}

}  // namespace testsupport
