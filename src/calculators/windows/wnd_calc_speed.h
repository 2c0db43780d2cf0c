// WndCalcSpeed, the speed calculator (Calculators > "Speed from Observations").
#pragma once

#include <memory>
#include <string>

#include "calculators/calc_speed_dlg.h"
#include "calculators/windows/wnd_calc_form.h"

class WndCalcSpeed : public WndCalcForm {
  Q_OBJECT

 public:
  explicit WndCalcSpeed(std::string windowNibName);

  CCalcSpeedDlg* getDlgCalcSpeed() const { return LogicAs<CCalcSpeedDlg>(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(getDlgCalcSpeed()); }

 protected:
  std::unique_ptr<CCalcDlg> BuildForm() override;
  void InitForm() override { getDlgCalcSpeed()->InitDialog(); }
};
