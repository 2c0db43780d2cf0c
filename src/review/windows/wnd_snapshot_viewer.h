// WndSnapshotViewer, the snapshot viewer window: the 2x and 4x boxes, the drawing view and the
// blink timer; its logic is CSnapshotViewerDlg.
#pragma once

#include <QCheckBox>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "review/snapshot_viewer_dlg.h"
#include "review/snapshot_viewer_host.h"
#include "review/snapshot_viewer_view.h"
#include "review/windows/view_snapshot.h"

class WndSnapshotViewer : public MyWindowController, public SnapshotViewerView {
  Q_OBJECT

 public:
  WndSnapshotViewer(std::string windowNibName, std::unique_ptr<SnapshotViewerHost> host);
  ~WndSnapshotViewer() override;

  CSnapshotViewerDlg* getDlgSnapshotViewer() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  // Closing stops the timer and releases the snapshots.
  void doClose() override;

  // SnapshotViewerView.
  void StartTimer(int milliseconds) override;
  void StopTimer() override;
  void SetZoomChecks(bool zoom2, bool zoom4) override;
  void Refresh() override;

  QCheckBox* chkZoom2() const { return m_chkZoom2; }
  QCheckBox* chkZoom4() const { return m_chkZoom4; }
  ViewSnapshot* viewSnapshot() const { return m_viewSnapshot; }
  bool isTimerActive() const { return m_timer.isActive(); }
  int timerInterval() const { return m_timer.interval(); }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<SnapshotViewerHost> m_pHost;  // outlives m_pDlg
  std::unique_ptr<CSnapshotViewerDlg> m_pDlg;
  QTimer m_timer;
  QPointer<QCheckBox> m_chkZoom2;
  QPointer<QCheckBox> m_chkZoom4;
  QPointer<ViewSnapshot> m_viewSnapshot;
};
