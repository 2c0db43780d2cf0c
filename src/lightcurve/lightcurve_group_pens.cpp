// Brushes and pens of the filter and band codes.
#include "lightcurve/lightcurve_group_pens.h"

namespace {

// Slot 0 takes each code outside the range, so a bad code can't index past the arrays.
int CodeSlot(int32_t code, int count) { return code >= 0 && code < count ? code : 0; }

}  // namespace

// Run this before the brushes and pens are drawn with. The loops start at 0 because slot 0 also
// needs its colour: it serves the unmatched codes.
void CLightcurveGroupPens::Create() {
  for (int code = 0; code < kLcFilterCodeCount; ++code) {
    m_filterBrushes[code].CreateSolid(LcFilterColor(code));
    m_filterPens[code].Create(100, LcFilterColor(code), 1);
  }
  for (int code = 0; code < kLcBandCodeCount; ++code) {
    m_bandBrushes[code].CreateSolid(LcBandColor(code));
    m_bandPens[code].Create(100, LcBandColor(code), 1);
  }
}

// The pointer leads into this object's own array, so the caller must not delete it or keep it
// beyond the object's life. A null result has to be handled for the other legend types.
CBrush* CLightcurveGroupPens::Brush(uint32_t legendType, int32_t code) {
  if (legendType == kLcLegendByFilter) return &m_filterBrushes[CodeSlot(code, kLcFilterCodeCount)];
  if (legendType == kLcLegendByBand) return &m_bandBrushes[CodeSlot(code, kLcBandCodeCount)];
  return nullptr;
}

CPen* CLightcurveGroupPens::Pen(uint32_t legendType, int32_t code) {
  if (legendType == kLcLegendByFilter) return &m_filterPens[CodeSlot(code, kLcFilterCodeCount)];
  if (legendType == kLcLegendByBand) return &m_bandPens[CodeSlot(code, kLcBandCodeCount)];
  return nullptr;
}
