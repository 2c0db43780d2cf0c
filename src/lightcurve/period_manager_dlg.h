// CPeriodManagerDlg, the logic of the period manager: two period slots, each updated from the
// period search's current solution (its model stored in every photometry entry as that slot's
// model magnitude), the search parameters kept per slot, and which models the light curve
// subtracts.
#pragma once

#include <cstdint>
#include <vector>

#include "core/wnd.h"
#include "lightcurve/period_mgr_item.h"
#include "lightcurve/period_search_params.h"
#include "lightcurve/period_windows_host.h"

// Subtraction modes; each is the bit set of the models the light curve subtracts.
constexpr int32_t kSubtractNone = 0;
constexpr int32_t kSubtractP1 = 1;
constexpr int32_t kSubtractP2 = 2;
constexpr int32_t kSubtractBoth = 3;

class PeriodManagerView {
 public:
  virtual ~PeriodManagerView() = default;
  // The table shows the logic's rows again.
  virtual void ReloadTable() = 0;
  // Exactly the check box of the mode is checked.
  virtual void ShowSubtractMode(int32_t mode) = 0;
};

class CPeriodManagerDlg : public CWnd {
 public:
  CPeriodManagerDlg(PeriodWindowsHost& host, PeriodManagerView* view);
  void HandleMessage(int, int64_t, int64_t) override {}

  // The two empty slots, the table and the subtraction mode shown.
  void OnInitDialog();
  void SetTimeUnit(int32_t unit) { m_timeUnit = unit; }
  int32_t GetTimeUnit() const { return m_timeUnit; }
  // Takes the period search's unit while that window is open, then rebuilds the rows.
  void RefreshTable();
  void AddRow(const PERIOD_MGR_ITEM& item);

  // Fits the search's current period to the light curve once more, stores the model in the
  // photometry entries as the slot's (1 or 2) model magnitudes and records period and RMSE.
  void UpdatePeriod(int slot);
  void OnUpdateP1() { UpdatePeriod(1); }
  void OnUpdateP2() { UpdatePeriod(2); }
  // Puts the record back into the period search window; nothing while it is closed.
  void LoadSearchParams(const PERIOD_SEARCH_PARAMS& params);
  void OnLoadP1() { LoadSearchParams(m_paramsP1); }
  void OnLoadP2() { LoadSearchParams(m_paramsP2); }
  // Writes the mode into the light-curve parameters and redraws (while that window is open),
  // then shows the mode.
  void SetSubtractMode(int32_t mode);
  // The light curve's mode in the check boxes (0 without the light-curve window).
  void ShowSubtractMode();
  int32_t GetSubtractMode();
  // The table, the photometry window's sets and the light curve, rebuilt with both axes reset.
  void RefreshAll();

  const std::vector<PERIOD_MGR_ITEM>& Slots() const { return m_slots; }
  const std::vector<MyItemPeriodManager>& Rows() const { return m_rows; }
  const PERIOD_SEARCH_PARAMS& GetSearchParamsP1() const { return m_paramsP1; }
  const PERIOD_SEARCH_PARAMS& GetSearchParamsP2() const { return m_paramsP2; }

 private:
  PeriodWindowsHost& m_host;
  PeriodManagerView* m_view;
  PERIOD_SEARCH_PARAMS m_paramsP1{};
  PERIOD_SEARCH_PARAMS m_paramsP2{};
  int32_t m_timeUnit = 2;  // hours
  std::vector<PERIOD_MGR_ITEM> m_slots;
  std::vector<MyItemPeriodManager> m_rows;
};
