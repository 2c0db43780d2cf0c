// WndCalcExpTime, the exposure-time calculator (Calculators > "Optimal Exposure Time").
#pragma once

#include <memory>
#include <string>

#include "calculators/calc_exp_time_dlg.h"
#include "calculators/calc_exp_time_host.h"
#include "calculators/windows/wnd_calc_form.h"

class WndCalcExpTime : public WndCalcForm {
  Q_OBJECT

 public:
  WndCalcExpTime(std::string windowNibName, std::unique_ptr<CalcExpTimeHost> host);

  CCalcExpTimeDlg* getDlgCalcExpTime() const { return LogicAs<CCalcExpTimeDlg>(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(getDlgCalcExpTime()); }

 protected:
  std::unique_ptr<CCalcDlg> BuildForm() override;
  void InitForm() override { getDlgCalcExpTime()->InitDialog(); }

 private:
  std::unique_ptr<CalcExpTimeHost> m_pHost;
};
