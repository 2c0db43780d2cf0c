// WndPlotSatLookup, the satellite lookup window (Satellites > "Satellite Lookup", the plot
// control's "Attach from Satellite Lookup" and the heat map's Edit Filters): the rule table of the
// current filter slot, the basic and advanced sections, parentheses and connectors, row editing,
// the slot selector with Load and Save, the two request flags and the query button, over a
// CPlotSatLookupDlg made when the window loads and destroyed when it closes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "satellites/plot_sat_lookup_dlg.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class WndPlotSatLookup : public MyWindowController, public PlotSatLookupView {
  Q_OBJECT

 public:
  WndPlotSatLookup(std::string windowNibName, std::unique_ptr<PlotSatLookupHost> host);
  ~WndPlotSatLookup() override;

  CPlotSatLookupDlg* getDlgPlotSatLookup() const { return m_pDlgPlotSatLookup.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgPlotSatLookup.get()); }
  void doClose() override;

  // PlotSatLookupView.
  void ReloadTable(bool scrollToEnd) override;
  void SelectRows(const std::vector<int>& rows) override;
  int GetSlotIndex() const override;
  void SetFlagChecks(bool ensureVisible, bool historicalTLE) override;

  // The selected rows of the table, ascending.
  std::vector<int> selectedRows() const;

  QTableWidget* tblFilter() const { return m_tblFilter; }
  QComboBox* comboOperBasic() const { return m_comboOperBasic; }
  QComboBox* comboTypeValue() const { return m_comboTypeValue; }
  QComboBox* comboParameter() const { return m_comboParameter; }
  QComboBox* comboOperator() const { return m_comboOperator; }
  QComboBox* comboFilterSlot() const { return m_comboFilterSlot; }
  QLineEdit* txtValue() const { return m_txtValue; }
  QPushButton* btnAddFilterBasic() const { return m_btnAddFilterBasic; }
  QPushButton* btnAddQuantity() const { return m_btnAddQuantity; }
  QPushButton* btnLogicalGroupOpen() const { return m_btnLogicalGroupOpen; }
  QPushButton* btnLogicalGroupClose() const { return m_btnLogicalGroupClose; }
  QPushButton* btnLogicalAnd() const { return m_btnLogicalAnd; }
  QPushButton* btnLogicalOr() const { return m_btnLogicalOr; }
  QPushButton* btnMoveUp() const { return m_btnMoveUp; }
  QPushButton* btnMoveDown() const { return m_btnMoveDown; }
  QPushButton* btnDelete() const { return m_btnDelete; }
  QPushButton* btnResetFilters() const { return m_btnResetFilters; }
  QPushButton* btnLoad() const { return m_btnLoad; }
  QPushButton* btnSave() const { return m_btnSave; }
  QPushButton* btnPerformQuery() const { return m_btnPerformQuery; }
  QCheckBox* chkEnsureVisible() const { return m_chkEnsureVisible; }
  QCheckBox* chkHistoricalTLE() const { return m_chkHistoricalTLE; }

 protected:
  void windowDidLoad() override;

 private:
  void fillControls();
  void connectActions();

  std::unique_ptr<PlotSatLookupHost> m_pHost;
  std::unique_ptr<CPlotSatLookupDlg> m_pDlgPlotSatLookup;
  QTableWidget* m_tblFilter = nullptr;
  QComboBox* m_comboOperBasic = nullptr;
  QComboBox* m_comboTypeValue = nullptr;
  QComboBox* m_comboParameter = nullptr;
  QComboBox* m_comboOperator = nullptr;
  QComboBox* m_comboFilterSlot = nullptr;
  QLineEdit* m_txtValue = nullptr;
  QPushButton* m_btnAddFilterBasic = nullptr;
  QPushButton* m_btnAddQuantity = nullptr;
  QPushButton* m_btnLogicalGroupOpen = nullptr;
  QPushButton* m_btnLogicalGroupClose = nullptr;
  QPushButton* m_btnLogicalAnd = nullptr;
  QPushButton* m_btnLogicalOr = nullptr;
  QPushButton* m_btnMoveUp = nullptr;
  QPushButton* m_btnMoveDown = nullptr;
  QPushButton* m_btnDelete = nullptr;
  QPushButton* m_btnResetFilters = nullptr;
  QPushButton* m_btnLoad = nullptr;
  QPushButton* m_btnSave = nullptr;
  QPushButton* m_btnPerformQuery = nullptr;
  QCheckBox* m_chkEnsureVisible = nullptr;
  QCheckBox* m_chkHistoricalTLE = nullptr;
  bool m_bFilling = false;  // the controls are being set by the program
};
