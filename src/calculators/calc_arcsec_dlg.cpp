// The plate-scale calculator.
#include "calculators/calc_arcsec_dlg.h"

// Works out the plate scale from focal length, pixel size and binning, starting from preset
// values.
void CCalcArcsecDlg::InitDialog() {
  Show(kFocalLength, "2250");
  Show(kPixelSize, "9");
  if (m_pView) m_pView->SetMenuItems(kBinning, {"1x1", "2x2", "3x3", "4x4"}, 0);
}

void CCalcArcsecDlg::OnCalculate() {
  const int index = m_pView ? m_pView->GetSelectedIndex(kBinning) : -1;
  // Menu index 2 (3x3) gives 3; no view or an index out of range gives 1.
  const int binning = index >= 1 && index <= 3 ? index + 1 : 1;
  const double focalLength = Double(kFocalLength);
  // The negated test also catches NaN.
  if (!(focalLength > 0.0)) {
    Show(kResult, kCalcNoResult);
    return;
  }
  // The presets give 1 * 9 / 2250 * 206.3 = 0.8252.
  ShowDouble(kResult, "%f", binning * Double(kPixelSize) / focalLength * 206.3);
}
