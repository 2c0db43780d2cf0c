// WndTrackViewer, the track viewer window: the menu bar, the track table with its context menu,
// the image area, the frame buttons and label and the output pane; its logic is CTrackViewerDlg.
// The dataset navigator opens it and hands over itself and the dataset.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_text_view.h"
#include "core/windows/my_window_controller.h"
#include "review/track_viewer_dlg.h"
#include "review/track_viewer_host.h"
#include "review/track_viewer_view.h"
#include "review/windows/view_img_dataset_track.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_table_view.h"

class WndTrackViewer : public MyWindowController, public MyMenuReceiver, public TrackViewerView {
  Q_OBJECT

 public:
  WndTrackViewer(std::string windowNibName, std::unique_ptr<TrackViewerHost> host);
  ~WndTrackViewer() override;

  CTrackViewerDlg* getDlgTrackViewer() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  // Closing stops the timer and deletes the logic.
  void doClose() override;

  void performMenuAction(const std::string& action) override;

  // TrackViewerView.
  void ReloadTable() override;
  void UpdateMenuChecks() override;
  void SetResumeButton(const std::string& title, bool enabled) override;
  void SetFrameLabel(const std::string& text) override;
  void SetOutputText(const std::string& text) override;

  MyMenuBarView* viewMenuBar() const { return m_viewMenuBar; }
  MyTableView* tableTracks() const { return m_tableTracks; }
  QMenu* contextMenu() const { return m_contextMenu; }
  ViewImgDatasetTrack* viewImgDatasetTrack() const { return m_viewImg; }
  QPushButton* btnPrevFrame() const { return m_btnPrevFrame; }
  QPushButton* btnNextFrame() const { return m_btnNextFrame; }
  QPushButton* btnResume() const { return m_btnResume; }
  QLabel* txtFrame() const { return m_txtFrame; }
  MyTextView* txtOutput() const { return m_txtOutput; }

 protected:
  void windowDidLoad() override;

 private:
  void buildMenuBar();
  void buildContextMenu();
  void onSelectionChanged();

  std::unique_ptr<TrackViewerHost> m_pHost;  // outlives m_pDlg
  std::unique_ptr<CTrackViewerDlg> m_pDlg;
  QPointer<MyMenuBarView> m_viewMenuBar;
  QPointer<MyTableView> m_tableTracks;
  QPointer<QMenu> m_contextMenu;
  QPointer<ViewImgDatasetTrack> m_viewImg;
  QPointer<QPushButton> m_btnPrevFrame;
  QPointer<QPushButton> m_btnNextFrame;
  QPointer<QPushButton> m_btnResume;
  QPointer<QLabel> m_txtFrame;
  QPointer<MyTextView> m_txtOutput;
};
