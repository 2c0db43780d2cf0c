// The sub-time identifier decoder window.
#include "calculators/windows/wnd_calc_sub_time.h"

#include <utility>

WndCalcSubTime::WndCalcSubTime(std::string windowNibName)
    : WndCalcForm(std::move(windowNibName), "autosave_wnd_calc_subtime") {}

std::unique_ptr<CCalcDlg> WndCalcSubTime::BuildForm() {
  using D = CCalcSubTimeDlg;
  AddHeading("Input", 0, 0);
  AddTextView(D::kInput, 1, 0, 2, false);
  AddButton("Compute", 2, 0, [this] { getDlgCalcSubTime()->OnCompute(); });
  AddHeading("Output", 3, 0);
  AddTextView(D::kOutput, 4, 0, 2, true);
  window()->resize(640, 480);
  return std::make_unique<D>(this);
}
