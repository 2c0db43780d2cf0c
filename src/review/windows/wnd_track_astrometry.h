// WndTrackAstrometry, the track astrometry window: the positions table of the navigator's current
// track (one row per image) and the add-stack button; its logic is CTrackAstrometryDlg.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "review/track_astrometry_dlg.h"
#include "review/track_follow_host.h"
#include "ui/windows/my_table_view.h"

class WndTrackAstrometry : public MyWindowController, public TrackAstrometryView {
  Q_OBJECT

 public:
  WndTrackAstrometry(std::string windowNibName, std::unique_ptr<TrackFollowHost> host);
  ~WndTrackAstrometry() override;

  CTrackAstrometryDlg* getDlgTrackAstrometry() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // TrackAstrometryView.
  void ReloadTable() override;
  std::vector<int> SelectedRows() override;

  MyTableView* tablePositions() const { return m_tablePositions; }
  QPushButton* btnAddStack() const { return m_btnAddStack; }
  // The column of an identifier ("Img", "X", ... "TotalT"); -1 for none.
  static int ColumnOf(const std::string& identifier);

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<TrackFollowHost> m_pHost;  // outlives m_pDlg
  std::unique_ptr<CTrackAstrometryDlg> m_pDlg;
  QPointer<MyTableView> m_tablePositions;
  QPointer<QPushButton> m_btnAddStack;
  bool m_bFilling = false;  // the table is being filled: its selection signals are not the user's
};
