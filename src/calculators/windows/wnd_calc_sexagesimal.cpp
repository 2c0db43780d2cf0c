// The sexagesimal calculator window.
#include "calculators/windows/wnd_calc_sexagesimal.h"

#include <utility>

WndCalcSexagesimal::WndCalcSexagesimal(std::string windowNibName)
    : WndCalcForm(std::move(windowNibName), "autosave_wnd_calc_sexagesimal") {}

std::unique_ptr<CCalcDlg> WndCalcSexagesimal::BuildForm() {
  using D = CCalcSexagesimalDlg;
  AddHeading("Sexagesimal", 0, 0);
  AddField(D::kRAHours, "RA hours", 1);
  AddField(D::kRAMinutes, "RA minutes", 2);
  AddField(D::kRASeconds, "RA seconds", 3);
  AddField(D::kDecDegrees, "Dec degrees", 4);
  AddField(D::kDecMinutes, "Dec minutes", 5);
  AddField(D::kDecSeconds, "Dec seconds", 6);
  AddButton("To Decimal", 7, 0, [this] { getDlgCalcSexagesimal()->OnConvert_SexagesimalToDecimal(); });
  AddHeading("Decimal hours", 0, 1);
  AddField(D::kRADecimal, "RA (hours)", 1, 1);
  AddField(D::kDecDecimal, "Dec (degrees)", 2, 1);
  AddButton("From Hours", 3, 1, [this] { getDlgCalcSexagesimal()->OnConvert_DecimalHours(); });
  AddHeading("Decimal degrees", 0, 2);
  AddField(D::kRADecimal2, "RA (degrees)", 1, 2);
  AddField(D::kDecDecimal2, "Dec (degrees)", 2, 2);
  AddButton("From Degrees", 3, 2, [this] { getDlgCalcSexagesimal()->OnConvert_DecimalToSexagesimal(); });
  return std::make_unique<D>(this);
}
