// One plotted light-curve point, as the photometry sets build them for the light-curve tools.
#pragma once

#include <cstdint>
#include <vector>

struct PHOTOMETRY_ENTRY;
struct PHOTOMETRY_SET;

struct LC_POINT {
  std::vector<PHOTOMETRY_ENTRY*> entries;  // not owned; the entries combined into the point
  double time = 0;                         // days
  double magnitude = 0;
  double magError = 0;
  double phaseAngle = 0;
  double aux = 0;                          // free for the light-curve tools
  uint8_t selected = 0;
  int32_t curveKey = 0;
  PHOTOMETRY_SET* set = nullptr;           // not owned
};

// A list that owns its points, in plot order.
using LcPointList = std::vector<LC_POINT>;
