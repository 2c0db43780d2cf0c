// WndTrackerMetaData: the read-only Field/Value table of the tracker metadata of the current run
// or loaded track file, filled once when the window opens.
#pragma once

#include <QPointer>
#include <QTableWidget>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "review/track_navigator_host.h"
#include "review/tracker_metadata_dlg.h"

class WndTrackerMetaData : public MyWindowController {
  Q_OBJECT

 public:
  WndTrackerMetaData(std::string windowNibName, std::unique_ptr<TrackNavigatorHost> host);
  ~WndTrackerMetaData() override;

  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  CTrackerMetaDataDlg* getDlgTrackerMetaData() const { return m_pDlg.get(); }
  QTableWidget* tableTrackFileInfo() const { return m_table; }

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  std::unique_ptr<TrackNavigatorHost> m_pHost;
  std::unique_ptr<CTrackerMetaDataDlg> m_pDlg;
  QPointer<QTableWidget> m_table;
};
