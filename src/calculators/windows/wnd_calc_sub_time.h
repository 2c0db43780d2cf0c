// WndCalcSubTime, the sub-time identifier decoder (Calculators > "Sub-Time").
#pragma once

#include <memory>
#include <string>

#include "calculators/calc_sub_time_dlg.h"
#include "calculators/windows/wnd_calc_form.h"

class WndCalcSubTime : public WndCalcForm {
  Q_OBJECT

 public:
  explicit WndCalcSubTime(std::string windowNibName);

  CCalcSubTimeDlg* getDlgCalcSubTime() const { return LogicAs<CCalcSubTimeDlg>(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(getDlgCalcSubTime()); }

 protected:
  std::unique_ptr<CCalcDlg> BuildForm() override;
  void InitForm() override {}
};
