// The transform filter indexes and the transformation coefficient names, and their conversions.
#pragma once

#include <cstdint>

// Filters of the transform engine, the chart bands and the standard-star measurements.
enum TransformFilter : int32_t {
  kFilterU = 0,
  kFilterB = 1,
  kFilterV = 2,
  kFilterR = 3,
  kFilterI = 4,
  kFilterSU = 5,
  kFilterSG = 6,
  kFilterSR = 7,
  kFilterSI = 8,
  kFilterSZ = 9,
};
constexpr int kTransformFilterCount = 10;
constexpr int kCoefficientCount = 31;

// The index of a filter name (whole text, case-sensitive; "Rc" and "Ic" are R and I); -1 for any
// other text.
int GetFilterIndex(const char* name);
// "U" ... "SZ", "?" for any other index.
const char* GetFilterIndexName(int index);

// The coefficient index of a name, compared without regard to case; -1 for any other name.
int CoefficientIndexFromName(const char* name);
// The written name of a coefficient index; "<?>" outside 0 to 30. Index 24 is read as "Tsr_sgsi"
// and written as "Tsi_sgsi".
const char* CoefficientNameFromIndex(int index);

// The coefficient indexes the solvers use.
enum TransformCoefficient : int {
  kTub = 0, kTu_ub, kTb_ub, kTbv, kTb_bv, kTv_bv, kTvr, kTv_vr, kTr_vr, kTvi, kTi_vi, kTv_vi, kTr_vi, kTri,
  kTr_ri, kTi_ri,
};
