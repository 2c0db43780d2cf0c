// WndCalcAirmass, the airmass calculator (Calculators > "Airmass").
#pragma once

#include <memory>
#include <string>

#include "calculators/calc_airmass_dlg.h"
#include "calculators/windows/wnd_calc_form.h"

// Ties the airmass logic to a form window that also serves as its view. InitForm uses the logic
// object without a check, so the one from BuildForm must already be in place.
class WndCalcAirmass : public WndCalcForm {
  Q_OBJECT

 public:
  explicit WndCalcAirmass(std::string windowNibName);

  CCalcAirmassDlg* getDlgCalcAirmass() const { return LogicAs<CCalcAirmassDlg>(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(getDlgCalcAirmass()); }

 protected:
  std::unique_ptr<CCalcDlg> BuildForm() override;
  void InitForm() override { getDlgCalcAirmass()->InitDialog(); }
};
