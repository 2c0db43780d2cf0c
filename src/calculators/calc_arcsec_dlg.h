// CCalcArcsecDlg, the plate-scale calculator: arcseconds per pixel from the focal length, the pixel
// size and the binning. It keeps no settings.
#pragma once

#include "calculators/calc_dlg.h"

// The text shown in a result field when an input makes the result meaningless (a zero or
// negative plate scale, speed or focal length).
constexpr const char* kCalcNoResult = "---";

class CCalcArcsecDlg : public CCalcDlg {
 public:
  enum Field : int { kFocalLength, kPixelSize, kBinning, kResult };

  using CCalcDlg::CCalcDlg;

  // Focal length 2250 mm, pixel size 9 µm, binning 1x1.
  void InitDialog();
  // binning x pixel size (µm) / focal length (mm) x 206.3; "---" for a focal length of zero or less.
  void OnCalculate();
};
