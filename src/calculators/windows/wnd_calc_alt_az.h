// WndCalcAltAz, the altitude/azimuth calculator (Calculators > "Alt/Az").
#pragma once

#include <memory>
#include <string>

#include "calculators/calc_alt_az_dlg.h"
#include "calculators/windows/wnd_calc_form.h"

class WndCalcAltAz : public WndCalcForm {
  Q_OBJECT

 public:
  explicit WndCalcAltAz(std::string windowNibName);

  CCalcAltAzDlg* getDlgCalcAltAz() const { return LogicAs<CCalcAltAzDlg>(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(getDlgCalcAltAz()); }

 protected:
  std::unique_ptr<CCalcDlg> BuildForm() override;
  void InitForm() override { getDlgCalcAltAz()->InitDialog(); }
};
