// The legend of the light-curve plot as the point builder fills it: one entry per plotted set. The
// light-curve window implements it.
#pragma once

#include <cstdint>

struct PHOTOMETRY_SET;

class LightcurveLegend {
 public:
  virtual ~LightcurveLegend() = default;
  virtual void Clear() = 0;
  // One set's entry: its curve key, its number and the Julian dates of its first and last point.
  virtual void AddEntry(PHOTOMETRY_SET* set, int32_t curveKey, int32_t setNumber, double firstJd, double lastJd) = 0;
};
