// WndLinkResults, the link results window: the table of the linker's results with its context
// menu, the links-per-object pop-up, the exclude-q check box, the q filter field and Refresh; its
// logic is CLinkResultsDlg.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "review/link_results_dlg.h"
#include "review/link_results_host.h"
#include "ui/windows/my_table_view.h"

class WndLinkResults : public MyWindowController, public LinkResultsView {
  Q_OBJECT

 public:
  WndLinkResults(std::string windowNibName, std::unique_ptr<LinkResultsHost> host);
  ~WndLinkResults() override;

  CLinkResultsDlg* getDlgLinkResults() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // LinkResultsView.
  void ReloadTable() override;
  std::vector<int> SelectedRows() override;
  void ShowSettings(const SETTINGS_LINK_RESULTS& settings) override;

  MyTableView* tableResults() const { return m_tableResults; }
  QComboBox* comboNumLinks() const { return m_comboNumLinks; }
  QCheckBox* chkExcludeQ() const { return m_chkExcludeQ; }
  QLineEdit* txtFilterQ() const { return m_txtFilterQ; }
  QPushButton* btnRefresh() const { return m_btnRefresh; }
  QMenu* contextMenu() const { return m_contextMenu; }
  // The context menu's item of that title; null for none.
  QAction* menuAction(const std::string& title) const;

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<LinkResultsHost> m_pHost;  // outlives m_pDlg
  std::unique_ptr<CLinkResultsDlg> m_pDlg;
  QPointer<MyTableView> m_tableResults;
  QPointer<QComboBox> m_comboNumLinks;
  QPointer<QCheckBox> m_chkExcludeQ;
  QPointer<QLineEdit> m_txtFilterQ;
  QPointer<QPushButton> m_btnRefresh;
  QPointer<QMenu> m_contextMenu;
  bool m_bFilling = false;  // the logic is setting the controls: their signals are not actions
};
