// The speed calculator window.
#include "calculators/windows/wnd_calc_speed.h"

#include <utility>

WndCalcSpeed::WndCalcSpeed(std::string windowNibName)
    : WndCalcForm(std::move(windowNibName), "autosave_wnd_calc_speed") {}

std::unique_ptr<CCalcDlg> WndCalcSpeed::BuildForm() {
  using D = CCalcSpeedDlg;
  static const char* const kLabels[9] = {"Year", "Month", "Day (decimal)", "RA hours", "RA minutes",
                                         "RA seconds", "Dec degrees", "Dec minutes", "Dec seconds"};
  AddHeading("First observation", 0, 0);
  AddHeading("Second observation", 0, 1);
  for (int p = 0; p < 9; ++p) {
    AddField(D::kFirst + p, kLabels[p], p + 1, 0);
    AddField(D::kSecond + p, kLabels[p], p + 1, 1);
  }
  AddButton("Calculate", 10, 0, [this] { getDlgCalcSpeed()->OnCalculate(); });
  AddField(D::kDeltaTime, "Delta time (minutes)", 11, 0, true);
  AddField(D::kDistance, "Distance (arcsec)", 12, 0, true);
  AddField(D::kSpeed, "Speed (arcsec/min)", 13, 0, true);
  return std::make_unique<D>(this);
}
