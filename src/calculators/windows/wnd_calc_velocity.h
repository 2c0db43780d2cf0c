// WndCalcVelocity, the velocity calculator (Calculators > "Velocity Units").
#pragma once

#include <memory>
#include <string>

#include "calculators/calc_velocity_dlg.h"
#include "calculators/windows/wnd_calc_form.h"

class WndCalcVelocity : public WndCalcForm {
  Q_OBJECT

 public:
  explicit WndCalcVelocity(std::string windowNibName);

  CCalcVelocityDlg* getDlgCalcVelocity() const { return LogicAs<CCalcVelocityDlg>(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(getDlgCalcVelocity()); }

 protected:
  std::unique_ptr<CCalcDlg> BuildForm() override;
  void InitForm() override { getDlgCalcVelocity()->InitDialog(); }
};
