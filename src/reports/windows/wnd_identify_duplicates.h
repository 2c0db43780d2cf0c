// WndIdentifyDuplicates, the duplicate finder's window (the observation list's "Identify
// Duplicates"): the table of found pairs, the two tolerance fields, Refresh and Delete Selected.
#pragma once

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "reports/identify_duplicates_dlg.h"
#include "reports/identify_duplicates_host.h"
#include "reports/identify_duplicates_view.h"

// Shows the logic's list of duplicate pairs and feeds it the user's input. Refresh sends the two
// tolerance texts to CIdentifyDuplicatesDlg, Delete Selected sends the selected row numbers, and
// the logic answers through ReloadDuplicatesTable, which reads the rows back with
// getArrDuplicates. The window keeps no copy of the rows. The logic exists from windowDidLoad
// until doClose.
class QLineEdit;
class QPushButton;
class QTableWidget;

class WndIdentifyDuplicates : public MyWindowController, public IdentifyDuplicatesView {
  Q_OBJECT

 public:
  WndIdentifyDuplicates(std::string windowNibName, std::unique_ptr<IdentifyDuplicatesHost> host);
  ~WndIdentifyDuplicates() override;

  // Null until the window has loaded and again after doClose.
  CIdentifyDuplicatesDlg* getDlgIdentifyDuplicates() const { return m_pDlgIdentifyDuplicates.get(); }
  // The table's rows, kept by the logic.
  const std::vector<MyObsDuplicate>& getArrDuplicates() const;
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgIdentifyDuplicates.get()); }
  void doClose() override;

  void onRefresh();
  void onDeleteSelected();

  // IdentifyDuplicatesView.
  void ReloadDuplicatesTable() override;

  QTableWidget* tableDuplicates() const { return m_tableDuplicates; }
  QLineEdit* txtMaxDeltaTime() const { return m_txtMaxDeltaTime; }
  QLineEdit* txtMaxDistance() const { return m_txtMaxDistance; }
  QPushButton* btnRefresh() const { return m_btnRefresh; }
  QPushButton* btnDeleteSelected() const { return m_btnDeleteSelected; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();

  std::unique_ptr<IdentifyDuplicatesHost> m_pHost;
  // Declared after the host, which it refers to, so that it is destroyed first.
  std::unique_ptr<CIdentifyDuplicatesDlg> m_pDlgIdentifyDuplicates;
  // The widgets belong to the window; these pointers turn null when Qt deletes them.
  QPointer<QTableWidget> m_tableDuplicates;
  QPointer<QLineEdit> m_txtMaxDeltaTime;
  QPointer<QLineEdit> m_txtMaxDistance;
  QPointer<QPushButton> m_btnRefresh;
  QPointer<QPushButton> m_btnDeleteSelected;
};
