// WndCalcDesignation, the designation calculator (Calculators > "Designation").
#pragma once

#include <memory>
#include <string>

#include "calculators/calc_designation_dlg.h"
#include "calculators/windows/wnd_calc_form.h"

class WndCalcDesignation : public WndCalcForm {
  Q_OBJECT

 public:
  explicit WndCalcDesignation(std::string windowNibName);

  CCalcDesignationDlg* getDlgCalcDesignation() const { return LogicAs<CCalcDesignationDlg>(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(getDlgCalcDesignation()); }

 protected:
  std::unique_ptr<CCalcDlg> BuildForm() override;
  void InitForm() override { getDlgCalcDesignation()->InitDialog(); }
};
