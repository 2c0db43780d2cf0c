// The altitude/azimuth calculator window.
#include "calculators/windows/wnd_calc_alt_az.h"

#include <utility>

WndCalcAltAz::WndCalcAltAz(std::string windowNibName)
    : WndCalcForm(std::move(windowNibName), "autosave_wnd_calc_alt_az") {}

std::unique_ptr<CCalcDlg> WndCalcAltAz::BuildForm() {
  using D = CCalcAltAzDlg;
  AddField(D::kLongitude, "Longitude (degrees)", 0);
  AddCheckBox(D::kWest, "West", 1, 0, [this] { getDlgCalcAltAz()->OnWest(); });
  AddCheckBox(D::kEast, "East", 1, 1, [this] { getDlgCalcAltAz()->OnEast(); });
  AddField(D::kLatitude, "Latitude (degrees)", 2);
  AddCheckBox(D::kNorth, "North", 3, 0, [this] { getDlgCalcAltAz()->OnNorth(); });
  AddCheckBox(D::kSouth, "South", 3, 1, [this] { getDlgCalcAltAz()->OnSouth(); });
  AddField(D::kRA, "RA (degrees)", 4);
  AddField(D::kDec, "Dec (degrees)", 5);
  AddField(D::kYear, "Year", 0, 2);
  AddField(D::kMonth, "Month", 1, 2);
  AddField(D::kDay, "Day", 2, 2);
  AddField(D::kHour, "Hour (UT)", 3, 2);
  AddField(D::kMinute, "Minute", 4, 2);
  AddField(D::kSecond, "Second", 5, 2);
  AddButton("Calculate", 6, 0, [this] { getDlgCalcAltAz()->OnCalculate(); });
  AddField(D::kAltitude, "Altitude (degrees)", 7, 0, true);
  AddField(D::kAzimuth, "Azimuth (degrees)", 7, 2, true);
  return std::make_unique<D>(this);
}
