// The airmass calculator window.
#include "calculators/windows/wnd_calc_airmass.h"

#include <utility>

// Lays out the airmass form and creates the logic object behind it.
WndCalcAirmass::WndCalcAirmass(std::string windowNibName)
    : WndCalcForm(std::move(windowNibName), "autosave_wnd_calc_airmass") {}

std::unique_ptr<CCalcDlg> WndCalcAirmass::BuildForm() {
  using D = CCalcAirmassDlg;
  AddField(D::kAltitude, "Altitude (degrees)", 0);
  AddField(D::kAirmass, "Airmass", 1, 0, true);
  // The handler looks the logic up when clicked, because it is created only below.
  AddButton("Calculate", 2, 0, [this] { getDlgCalcAirmass()->OnCalculate(); });
  return std::make_unique<D>(this);
}
