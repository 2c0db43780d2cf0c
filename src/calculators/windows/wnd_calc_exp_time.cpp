// The exposure-time calculator window.
#include "calculators/windows/wnd_calc_exp_time.h"

#include <utility>

WndCalcExpTime::WndCalcExpTime(std::string windowNibName, std::unique_ptr<CalcExpTimeHost> host)
    : WndCalcForm(std::move(windowNibName), "autosave_wnd_calc_exp_time"), m_pHost(std::move(host)) {}

std::unique_ptr<CCalcDlg> WndCalcExpTime::BuildForm() {
  using D = CCalcExpTimeDlg;
  AddField(D::kPlateScale, "Plate scale (arcsec/pixel)", 0);
  AddField(D::kSpeed, "Object speed (arcsec/min)", 1);
  AddField(D::kMaxStreak, "Largest streak (pixels)", 2);
  AddField(D::kMinMovement, "Smallest movement (pixels)", 3);
  AddTextView(D::kOutput, 4, 0, 2, true);
  AddButton("Refresh", 5, 0, [this] { getDlgCalcExpTime()->OnRefresh(); });
  AddButton("Plate Scale...", 6, 0, [this] { getDlgCalcExpTime()->OnPlateScale(); });
  AddButton("Cancel", 7, 0, [this] { getDlgCalcExpTime()->OnCancel(); });
  AddButton("OK", 8, 0, [this] { getDlgCalcExpTime()->OnOK(); });
  return std::make_unique<D>(this, m_pHost.get());
}
