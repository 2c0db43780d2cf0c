// WndCalcArcsec, the plate-scale calculator (Calculators > "Plate Scale" and the exposure-time window's plate-scale button).
#pragma once

#include <memory>
#include <string>

#include "calculators/calc_arcsec_dlg.h"
#include "calculators/windows/wnd_calc_form.h"

class WndCalcArcsec : public WndCalcForm {
  Q_OBJECT

 public:
  explicit WndCalcArcsec(std::string windowNibName);

  CCalcArcsecDlg* getDlgCalcArcsec() const { return LogicAs<CCalcArcsecDlg>(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(getDlgCalcArcsec()); }

 protected:
  std::unique_ptr<CCalcDlg> BuildForm() override;
  void InitForm() override { getDlgCalcArcsec()->InitDialog(); }
};
