// WndMonitorQueue, the monitor-queue window: a menu bar (File > Exit, Monitor > Start / Stop,
// Settings > Configure...), the monitored folder's path with a browse button, and the table of
// datasets with a "Remove" context menu; its repeating timer drives the queue.
#pragma once

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "automation/batch_windows_host.h"
#include "automation/monitor_queue_dlg.h"
#include "core/windows/my_window_controller.h"
#include "platform/main_thread.h"
#include "ui/windows/my_table_view.h"

class WndMonitorQueue : public MyWindowController, public MonitorQueueView {
  Q_OBJECT

 public:
  WndMonitorQueue(std::string windowNibName, std::unique_ptr<BatchWindowsHost> host);
  ~WndMonitorQueue() override;

  CMonitorQueueDlg* getDlgMonitorQueue() const { return m_pDlgMonitorQueue.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgMonitorQueue.get()); }

  QLineEdit* txtFullPath() { window(); return m_txtFullPath; }
  QPushButton* btnBrowse() { window(); return m_btnBrowse; }
  MyTableView* tableDatasets() { window(); return m_tableDatasets; }
  QMenuBar* viewMenuBar() { window(); return m_viewMenuBar; }
  QAction* menuMonitorStart() { window(); return m_menuMonitorStart; }
  QAction* menuMonitorStop() { window(); return m_menuMonitorStop; }
  bool timerActive() const { return m_timerRefresh.IsActive(); }

  void onMenuFileExit();
  void onBrowse();
  void onRemoveEntry();

  std::string PathText() override;
  void SetPathEditable(bool editable) override;
  void StartTimer(int intervalMs) override;
  void StopTimer() override;
  void UpdateMenuCheckboxes() override;
  void ReloadTable() override;
  void SetCellText(int row, int column, const std::string& text) override;
  std::vector<int> SelectedRows() override;

 protected:
  void windowDidLoad() override;
  // Stops the timer and destroys the queue; launched instances go on running.
  void doClose() override;

 private:
  void buildControls();

  std::unique_ptr<BatchWindowsHost> m_pHost;
  std::unique_ptr<CMonitorQueueDlg> m_pDlgMonitorQueue;
  platform::Timer m_timerRefresh;
  QPointer<QLineEdit> m_txtFullPath;
  QPointer<QPushButton> m_btnBrowse;
  QPointer<MyTableView> m_tableDatasets;
  QPointer<QMenuBar> m_viewMenuBar;
  QPointer<QAction> m_menuMonitorStart, m_menuMonitorStop;
};
