// WndCalcSexagesimal, the sexagesimal calculator (Calculators > "Sexagesimal").
#pragma once

#include <memory>
#include <string>

#include "calculators/calc_sexagesimal_dlg.h"
#include "calculators/windows/wnd_calc_form.h"

class WndCalcSexagesimal : public WndCalcForm {
  Q_OBJECT

 public:
  explicit WndCalcSexagesimal(std::string windowNibName);

  CCalcSexagesimalDlg* getDlgCalcSexagesimal() const { return LogicAs<CCalcSexagesimalDlg>(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(getDlgCalcSexagesimal()); }

 protected:
  std::unique_ptr<CCalcDlg> BuildForm() override;
  void InitForm() override { getDlgCalcSexagesimal()->InitDialog(); }
};
