// The brushes and pens of the filter and magnitude-band codes, one solid brush and one pen of width
// 1 per code in the code's colour (code 0 magenta), for the light-curve symbols and error bars.
#pragma once

#include <cstdint>

#include "lightcurve/lightcurve_group_keys.h"
#include "ui/cdc_objects.h"

class CLightcurveGroupPens {
 public:
  void Create();
  // The brush and pen of a filter code (legend type 1) or a band code (legend type 2); codes
  // outside the tables take those of code 0. Null for the other legend types.
  CBrush* Brush(uint32_t legendType, int32_t code);
  CPen* Pen(uint32_t legendType, int32_t code);

 private:
  CBrush m_filterBrushes[kLcFilterCodeCount];
  CPen m_filterPens[kLcFilterCodeCount];
  CBrush m_bandBrushes[kLcBandCodeCount];
  CPen m_bandPens[kLcBandCodeCount];
};
