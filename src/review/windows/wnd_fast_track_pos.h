// WndFastTrackPos, the Z.A.Z.O. track positions window: a table of the hits of the track selected
// in the results (Img, X, Y, DateObs). Its logic is CFastTrackPosDlg, which the window creates when
// it loads and destroys when it closes.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "review/fast_track_pos_dlg.h"
#include "ui/windows/my_table_view.h"

class WndFastTrackPos : public MyWindowController, public FastTrackPosView {
  Q_OBJECT

 public:
  WndFastTrackPos(std::string windowNibName, std::unique_ptr<FastTrackPosHost> host);
  ~WndFastTrackPos() override;

  CFastTrackPosDlg* getDlgFastTrackPos() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // FastTrackPosView.
  void ReloadTable() override;

  MyTableView* tableTrackPos() const { return m_table; }

 protected:
  void windowDidLoad() override;

 private:
  void onTableSelectionChanged();

  std::unique_ptr<FastTrackPosHost> m_pHost;  // outlives m_pDlg
  std::unique_ptr<CFastTrackPosDlg> m_pDlg;
  bool m_bReloading = false;
  QPointer<MyTableView> m_table;
};
