// The period manager's slots: updates from the period search, loads back into it, the
// subtraction mode and the table.
#include "lightcurve/period_manager_dlg.h"

#include <cmath>
#include <string>

#include "core/format_text.h"
#include "core/message_box.h"
#include "lightcurve/compute_phase.h"
#include "lightcurve/fourier_series.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/period_units.h"
#include "lightcurve/photometry_dlg.h"

namespace {

// Keeps two period slots and moves solutions between the period search, the photometry entries and
// the light curve. UpdatePeriod is the main path: it refits the search's period to the curve,
// passes the model on through the shared photometry parameters, then records period, RMSE and
// search settings in the slot. The same parameters hold the subtraction flags, so the mode lives
// with the light curve and is read back from there. RefreshAll redraws the windows after a change.
void PeriodManagerError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

// "%f", or "---" for a value that is not set.
std::string SlotText(double value) { return value < 0 ? "---" : FormatText("%f", value); }

}  // namespace

CPeriodManagerDlg::CPeriodManagerDlg(PeriodWindowsHost& host, PeriodManagerView* view) : m_host(host), m_view(view) {}

void CPeriodManagerDlg::OnInitDialog() {
  m_slots.clear();
  // UpdatePeriod finds a slot at index number - 1, so P1 has to come first.
  m_slots.push_back({1, -1, -1, -1});
  m_slots.push_back({2, -1, -1, -1});
  RefreshTable();
  ShowSubtractMode();
}

void CPeriodManagerDlg::RefreshTable() {
  // With the search window closed, the unit taken last stays in use.
  if (PeriodWindowsSearch* search = m_host.GetPeriodSearch()) m_timeUnit = search->GetTimeUnit();
  m_rows.clear();
  for (const PERIOD_MGR_ITEM& item : m_slots) AddRow(item);
  if (m_view != nullptr) m_view->ReloadTable();
}

void CPeriodManagerDlg::AddRow(const PERIOD_MGR_ITEM& item) {
  MyItemPeriodManager row;
  row.Num = std::to_string(item.number);
  row.Period = item.period < 0 ? "---" : SlotText(ScalePeriodFromDays(m_timeUnit, item.period));
  row.RMSE_Previous = SlotText(item.rmsePrevious);
  row.RMSE_Current = SlotText(item.rmseCurrent);
  row.itemData = item;
  m_rows.push_back(row);
}

void CPeriodManagerDlg::UpdatePeriod(int slot) {
  // The slots exist from OnInitDialog on; before that there is nothing to update.
  if ((slot != 1 && slot != 2) || m_slots.size() < 2) return;
  CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve();
  if (lightcurve == nullptr) return PeriodManagerError("Lightcurve window not open -- please open it.");
  CPhotometryDlg* photometry = m_host.GetDlgPhotometry();
  if (photometry == nullptr) return PeriodManagerError("Photometry window not open -- please open it.");
  PeriodWindowsSearch* search = m_host.GetPeriodSearch();
  if (search == nullptr) {
    return PeriodManagerError("Period search window not open\r\nPlease conduct a period search first.");
  }
  const double period = search->GetPeriod();
  const int order = search->GetFitOrderUsed();
  // A period of 0 or below has no phase: it is no solution either.
  if (order <= 0 || !(period > 0.0)) {
    return PeriodManagerError("Invalid solution -- please conduct a period search first.");
  }
  const double shift = search->GetPhaseShiftTime();
  PHOTOMETRY_PARAM& param = lightcurve->GetPhotometryParam();
  // A slot is fitted to the curve without its own model subtracted (the other one's may be):
  // fitted to its own residuals it would lose the period it holds.
  const int32_t own = slot == 1 ? kSubtractP1 : kSubtractP2;
  // With both models subtracted (3), updating slot 1 lowers the flags to 2: P2 stays subtracted
  // while P1 is fitted.
  const bool ownSubtracted = (param.subtractFlags & own) != 0;
  if (ownSubtracted) {
    param.subtractFlags &= ~own;
    // The curve has to take up the changed flags before its epoch and points are read below.
    lightcurve->Refresh(true, false, false);
  }
  const double epoch = param.leastTime != nullptr ? param.leastTime->time : 0.0;

  // The Fourier model over phase, whatever method the search uses.
  CFourierSeries model;
  // The series is fed phases, not times, so it is set up with 0 and 1 whatever the period.
  model.Reset(0.0, 1.0);
  const LcPointList* points = lightcurve->GetPoints();
  const size_t count = points != nullptr ? points->size() : 0;
  if (points != nullptr) {
    for (const LC_POINT& p : *points) model.AddPoint(ComputePhase(p.time, epoch, period, shift), p.magnitude);
  }
  model.Fit(order);
  const double sum = model.ResidualSquares();

  // The user's mode is back before any window is redrawn by RefreshAll.
  if (ownSubtracted) param.subtractFlags |= own;
  // ComputeDualPeriodCurves gets the model, its phasing and the slot through param, so all five
  // fields are set before the call.
  param.modelFit = &model;
  param.modelEpoch = epoch;
  param.modelPeriod = period;
  param.modelShift = shift;
  param.modelSlot = slot;
  photometry->ComputeDualPeriodCurves(param);

  PERIOD_MGR_ITEM& item = m_slots[static_cast<size_t>(slot - 1)];
  item.period = period;
  // The old value moves over before it is overwritten. After a slot's first update the previous
  // RMSE is still -1 and shows as "---".
  item.rmsePrevious = item.rmseCurrent;
  // A residual sum of 0.04 over 100 points gives a root mean square of 0.02 magnitudes, stored as
  // 2.0.
  item.rmseCurrent = count > 0 ? 100.0 * std::sqrt(sum / static_cast<double>(count)) : 0.0;
  search->GetSearchParams(slot == 1 ? &m_paramsP1 : &m_paramsP2);
  RefreshAll();
  // The model is a local of this method, so the pointer to it must not stay in the shared
  // parameters.
  param.modelFit = nullptr;
}

void CPeriodManagerDlg::LoadSearchParams(const PERIOD_SEARCH_PARAMS& params) {
  PeriodWindowsSearch* search = m_host.GetPeriodSearch();
  if (search == nullptr) return;
  // GetSearchParams sets valid, so a slot not updated yet is refused here instead of clearing the
  // search fields.
  if (params.valid == 0) return PeriodManagerError("Search parameters for this period have not yet been initialized.");
  search->SetSearchParams(params);
}

void CPeriodManagerDlg::SetSubtractMode(int32_t mode) {
  if (CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve()) {
    lightcurve->GetPhotometryParam().subtractFlags = mode;
    RefreshAll();
  }
  // Runs without the light-curve window too: the mode was not stored then, and the check boxes go
  // back to none.
  ShowSubtractMode();
}

int32_t CPeriodManagerDlg::GetSubtractMode() {
  CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve();
  return lightcurve != nullptr ? lightcurve->GetPhotometryParam().subtractFlags : kSubtractNone;
}

void CPeriodManagerDlg::ShowSubtractMode() {
  if (m_view != nullptr) m_view->ShowSubtractMode(GetSubtractMode());
}

void CPeriodManagerDlg::RefreshAll() {
  RefreshTable();
  if (CPhotometryDlg* photometry = m_host.GetDlgPhotometry()) photometry->RefreshSets();
  if (CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve()) lightcurve->Refresh(true, true, true);
}
