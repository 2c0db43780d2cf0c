// WndALCDEFBrowser, the light-curve archive browser: find text with its history, whole word, the
// eight range filters, Search and Import, the results table (sorted by a header click) and the log.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_text_view.h"
#include "core/windows/my_window_controller.h"
#include "lightcurve/alcdef_browser_dlg.h"
#include "lightcurve/lightcurve_forms_host.h"
#include "ui/windows/my_table_view.h"

class WndALCDEFBrowser : public MyWindowController, public AlcdefBrowserView {
  Q_OBJECT

 public:
  // One range filter's controls.
  struct FilterControls {
    QPointer<QCheckBox> check;
    QPointer<QLineEdit> min, max;
  };
  // The filters in the order number, diameter, H, G, albedo, period, amplitude, light curves.
  static constexpr size_t kFilterCount = 8;

  WndALCDEFBrowser(std::string windowNibName, std::unique_ptr<LightcurveFormsHost> host);
  ~WndALCDEFBrowser() override;

  CALCDEFBrowserDlg* getDlgALCDEFBrowser() const { return m_pDlgALCDEFBrowser.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgALCDEFBrowser.get()); }

  QComboBox* comboFind() { window(); return m_comboFind; }
  QCheckBox* chkWhole() { window(); return m_chkWhole; }
  QPushButton* btnSearch() { window(); return m_btnSearch; }
  QPushButton* btnImport() { window(); return m_btnImport; }
  MyTableView* tableResults() { window(); return m_tableResults; }
  MyTextView* txtOutput() { window(); return m_txtOutput; }
  const FilterControls& filter(size_t index) { window(); return m_filters[index]; }
  // The column of an identifier ("Row" ... "Span"); -1 for none.
  static int ColumnOf(const std::string& identifier);

  std::string FindText() override;
  void FillFindCombo(const std::vector<std::string>& history, const std::string& findText) override;
  void ShowFilters(const SETTINGS_ALCDEF_BROWSER& settings) override;
  void ReadFilters(SETTINGS_ALCDEF_BROWSER* settings) override;
  void EnableSearch(bool enable) override;
  void RowsChanged() override;
  void StartDisplayTimer() override;
  void StartOkTimer() override;
  std::vector<int> SelectedRows() override;
  void AddLogLine(const std::string& text) override;

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  void buildControls();

  std::unique_ptr<LightcurveFormsHost> m_pHost;
  std::unique_ptr<CALCDEFBrowserDlg> m_pDlgALCDEFBrowser;
  QPointer<QComboBox> m_comboFind;
  QPointer<QCheckBox> m_chkWhole;
  QPointer<QPushButton> m_btnSearch, m_btnImport;
  QPointer<MyTableView> m_tableResults;
  QPointer<MyTextView> m_txtOutput;
  std::array<FilterControls, kFilterCount> m_filters;
  int m_sortColumn = -1;
  bool m_sortAscending = true;
};
