// WndBatchMode, the batch window: the list of dataset folders with Add, Add Previous, Remove,
// Settings, View Log, Cancel and Begin.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "automation/batch_mode_dlg.h"
#include "automation/batch_windows_host.h"
#include "core/windows/my_window_controller.h"
#include "ui/windows/my_table_view.h"

// Declares the controller of the batch window, which is at once the window's owner and the view of
// its logic object. The logic object reaches back through ReloadTable, while outside code reaches
// the logic through Logic or getDlgBatchMode. Both return a null-based result as long as
// m_pDlgBatchMode is empty.
class WndBatchMode : public MyWindowController, public BatchModeView {
  Q_OBJECT

 public:
  WndBatchMode(std::string windowNibName, std::unique_ptr<BatchWindowsHost> host);
  ~WndBatchMode() override;

  CBatchModeDlg* getDlgBatchMode() const { return m_pDlgBatchMode.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgBatchMode.get()); }

  // window() runs before the pointer is read, so controls built by a load in that call are already
  // in place.
  MyTableView* tableDir() { window(); return m_tableDir; }
  QPushButton* btnAddDir() { window(); return m_btnAddDir; }
  QPushButton* btnAddPrevious() { window(); return m_btnAddPrevious; }
  QPushButton* btnRemove() { window(); return m_btnRemove; }
  QPushButton* btnSettings() { window(); return m_btnSettings; }
  QPushButton* btnViewLog() { window(); return m_btnViewLog; }
  QPushButton* btnCancel() { window(); return m_btnCancel; }
  QPushButton* btnBegin() { window(); return m_btnBegin; }

  void ReloadTable() override;

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  void buildControls();
  void refreshButtons();

  // Declared before the logic object, so it is destroyed after it.
  std::unique_ptr<BatchWindowsHost> m_pHost;
  std::unique_ptr<CBatchModeDlg> m_pDlgBatchMode;
  // QPointer turns null when Qt deletes the widget.
  QPointer<MyTableView> m_tableDir;
  QPointer<QPushButton> m_btnAddDir, m_btnAddPrevious, m_btnRemove, m_btnSettings, m_btnViewLog, m_btnCancel,
      m_btnBegin;
};
