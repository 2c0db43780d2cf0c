// The date calculator window.
#include "calculators/windows/wnd_calc_date.h"

#include <utility>

WndCalcDate::WndCalcDate(std::string windowNibName) : WndCalcForm(std::move(windowNibName), "autosave_wnd_calc_date") {}

std::unique_ptr<CCalcDlg> WndCalcDate::BuildForm() {
  using D = CCalcDateDlg;
  AddHeading("Regular (UT)", 0, 0);
  AddField(D::kYear, "Year", 1);
  AddField(D::kMonth, "Month", 2);
  AddField(D::kDay, "Day", 3);
  AddField(D::kHour, "Hour", 4);
  AddField(D::kMinute, "Minute", 5);
  AddField(D::kSecond, "Second", 6);
  AddButton("Convert Regular", 7, 0, [this] { getDlgCalcDate()->OnConvertRegular(); });
  AddHeading("Decimal day", 0, 1);
  AddField(D::kDecYear, "Year", 1, 1);
  AddField(D::kDecMonth, "Month", 2, 1);
  AddField(D::kDecDay, "Day", 3, 1);
  AddButton("Convert Decimal", 4, 1, [this] { getDlgCalcDate()->OnConvertDecimal(); });
  AddField(D::kJD, "Julian date", 5, 1);
  AddButton("Convert Julian", 6, 1, [this] { getDlgCalcDate()->OnConvertJulian(); });
  AddHeading("Heliocentric", 0, 2);
  AddField(D::kRA, "Object RA (degrees)", 1, 2);
  AddField(D::kDec, "Object Dec (degrees)", 2, 2);
  AddField(D::kSunDistance, "Sun distance (AU)", 3, 2);
  AddField(D::kSunRA, "Sun RA (degrees)", 4, 2);
  AddField(D::kSunDec, "Sun Dec (degrees)", 5, 2);
  AddField(D::kHJD, "Heliocentric JD", 6, 2);
  AddButton("Convert HJD", 7, 2, [this] { getDlgCalcDate()->OnConvertHJD(); });
  AddButton("Apply Current Date", 8, 0, [this] { getDlgCalcDate()->OnApplyCurrentDate(); });
  return std::make_unique<D>(this);
}
