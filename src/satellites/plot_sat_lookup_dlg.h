// CPlotSatLookupDlg, the logic of the satellite lookup: the rule rows of the current filter slot
// with their editing, the two request flags, the slot files, the window's settings and the start
// of a lookup query through the satellite viewer. The program only stores and sends the rules;
// the computation service evaluates them. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "satellites/plot_sat_lookup_filter.h"
#include "satellites/settings_plot_sat_lookup.h"

class CPlotSatDlg;

// What the lookup asks of the program. The controller implements it.
class PlotSatLookupHost {
 public:
  virtual ~PlotSatLookupHost() = default;
  // The satellite viewer's logic; null while its window is closed.
  virtual CPlotSatDlg* GetDlgPlotSat() = 0;
  virtual void ShowWndPlotSat() = 0;
};

// The window's controls as the logic sees them.
class PlotSatLookupView {
 public:
  virtual ~PlotSatLookupView() = default;
  // Rebuilds the table from Rows(); with scrollToEnd and rows, the last row is scrolled into view.
  virtual void ReloadTable(bool scrollToEnd) = 0;
  // Replaces the table selection by these rows.
  virtual void SelectRows(const std::vector<int>& rows) = 0;
  // The index shown in the slot selector.
  virtual int GetSlotIndex() const = 0;
  virtual void SetFlagChecks(bool ensureVisible, bool historicalTLE) = 0;
};

class CPlotSatLookupDlg : public CWnd {
 public:
  // Neither is owned; both outlive this object.
  CPlotSatLookupDlg(PlotSatLookupView* view, PlotSatLookupHost* host);
  ~CPlotSatLookupDlg() override;

  void HandleMessage(int, int64_t, int64_t) override {}

  // The settings, then the stored slot's rows and flags (the window then fills its controls).
  void Initialize();
  void LoadSettings();
  void SaveSettings();
  // slot is 0..4; a missing or refused file leaves no rows.
  void LoadFilters(int slot);
  void SaveFilters(int slot);

  void OnAddFilterBasic(int operatorIndex, int typeIndex);
  // The value text is cut to 59 bytes at a character boundary.
  void OnAddFilterAdvanced(int parameterIndex, int operatorIndex, const std::string& valueText);
  void OnLogicalGroupOpen();
  void OnLogicalGroupClose();
  void OnLogicalAnd();
  void OnLogicalOr();
  // Rows are table indexes; the selection then follows the moved rows.
  void OnMoveUp(const std::vector<int>& selectedRows);
  void OnMoveDown(const std::vector<int>& selectedRows);
  void OnDelete(const std::vector<int>& selectedRows);
  // Empties the list without writing the slot file.
  void OnResetFilters();
  void OnSelectSlot(int slot);
  void OnSave(int slot);
  void OnChkEnsureVisible();
  void OnChkHistoricalTLE();
  // Starts the viewer's lookup query of the current slot, opening the viewer when needed.
  void OnPerformQuery();
  void RefreshTable(bool scrollToEnd);
  // Both flags into the check boxes.
  void ShowFlags();

  const std::vector<PLOT_SAT_LOOKUP_FILTER>& Filters() const { return m_slot.rows; }
  const std::vector<LookupFilterRowTexts>& Rows() const { return m_rows; }
  const SETTINGS_PLOT_SAT_LOOKUP& Settings() const { return m_settings; }
  bool EnsureVisible() const { return m_slot.ensureVisible != 0; }
  bool HistoricalTLE() const { return m_slot.historicalTLE != 0; }

 private:
  void AddRow(const PLOT_SAT_LOOKUP_FILTER& row);
  void AddConnector(LookupRowMode mode);
  // Clears every mark, then marks the selected rows.
  void MarkRows(const std::vector<int>& selectedRows);
  // Step after an edit: the selector's slot into the settings, then the slot file and the settings.
  void SaveEdit();
  void SelectMarkedRows();

  PlotSatLookupView* m_pView;
  PlotSatLookupHost* m_pHost;
  LookupFilterSlot m_slot;  // the current rows and flags
  SETTINGS_PLOT_SAT_LOOKUP m_settings{};
  std::vector<LookupFilterRowTexts> m_rows;
};
