// WndCalcDate, the date calculator (Calculators > "Date").
#pragma once

#include <memory>
#include <string>

#include "calculators/calc_date_dlg.h"
#include "calculators/windows/wnd_calc_form.h"

class WndCalcDate : public WndCalcForm {
  Q_OBJECT

 public:
  explicit WndCalcDate(std::string windowNibName);

  CCalcDateDlg* getDlgCalcDate() const { return LogicAs<CCalcDateDlg>(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(getDlgCalcDate()); }

 protected:
  std::unique_ptr<CCalcDlg> BuildForm() override;
  void InitForm() override { getDlgCalcDate()->InitDialog(); }
};
