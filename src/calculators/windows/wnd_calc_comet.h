// WndCalcComet, the comet Afrho calculator (Calculators > "Comet Afrho").
#pragma once

#include <memory>
#include <string>

#include "calculators/calc_comet_dlg.h"
#include "calculators/calc_comet_host.h"
#include "calculators/windows/wnd_calc_form.h"

class WndCalcComet : public WndCalcForm {
  Q_OBJECT

 public:
  WndCalcComet(std::string windowNibName, std::unique_ptr<CalcCometHost> host);

  // The logic object; null once the window has closed.
  CCalcCometDlg* getDlgCalcComet() const { return LogicAs<CCalcCometDlg>(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(getDlgCalcComet()); }
  // Also redraws the viewer, whose overlay loses the calculator's text with the window.
  void doClose() override;

 protected:
  std::unique_ptr<CCalcDlg> BuildForm() override;
  void InitForm() override;

 private:
  std::unique_ptr<CalcCometHost> m_pHost;
};
