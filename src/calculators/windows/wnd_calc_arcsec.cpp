// The plate-scale calculator window.
#include "calculators/windows/wnd_calc_arcsec.h"

#include <utility>

WndCalcArcsec::WndCalcArcsec(std::string windowNibName)
    : WndCalcForm(std::move(windowNibName), "autosave_wnd_calc_arcsec") {}

std::unique_ptr<CCalcDlg> WndCalcArcsec::BuildForm() {
  using D = CCalcArcsecDlg;
  AddField(D::kFocalLength, "Focal length (mm)", 0);
  AddField(D::kPixelSize, "Pixel size (\u00b5m)", 1);
  AddMenu(D::kBinning, "Binning", 2);
  AddField(D::kResult, "Plate scale (arcsec/pixel)", 3, 0, true);
  AddButton("Calculate", 4, 0, [this] { getDlgCalcArcsec()->OnCalculate(); });
  return std::make_unique<D>(this);
}
