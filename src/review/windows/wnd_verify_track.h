// WndVerifyTrack, the verify-track window: the track's number, label, speed and position angle,
// the blink follow box and rate list, the stack and observation counts, the photometry choices,
// Prev/Next/Refresh, Pause/Resume and "Add Observations" (which turns into "Cancel" while its job
// runs) with the job's progress bar. Its logic is CVerifyTrackDlg.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "review/verify_track_dlg.h"
#include "review/verify_track_host.h"
#include "review/verify_track_view.h"

class WndVerifyTrack : public MyWindowController, public VerifyTrackView {
  Q_OBJECT

 public:
  WndVerifyTrack(std::string windowNibName, std::unique_ptr<VerifyTrackHost> host);
  ~WndVerifyTrack() override;

  CVerifyTrackDlg* getDlgVerifyTrack() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  // Closing cancels a running observation job; the job keeps its own copy of what it measures.
  void doClose() override;

  // VerifyTrackView.
  void UpdateControls() override;

  QLabel* txtTrack() const { return m_txtTrack; }
  QLabel* txtLabel() const { return m_txtLabel; }
  QLabel* txtSpeed() const { return m_txtSpeed; }
  QLabel* txtPA() const { return m_txtPA; }
  QCheckBox* chkFollow() const { return m_chkFollow; }
  QComboBox* comboRate() const { return m_comboRate; }
  QComboBox* comboNumStacks() const { return m_comboNumStacks; }
  QComboBox* comboNumObs() const { return m_comboNumObs; }
  QComboBox* comboPhotometry() const { return m_comboPhotometry; }
  QCheckBox* chkPhotometryMode() const { return m_chkPhotometryMode; }
  QPushButton* btnPrev() const { return m_btnPrev; }
  QPushButton* btnNext() const { return m_btnNext; }
  QPushButton* btnRefresh() const { return m_btnRefresh; }
  QPushButton* btnPause() const { return m_btnPause; }
  QPushButton* btnAddADES() const { return m_btnAddADES; }
  QProgressBar* progressAddObs() const { return m_progressAddObs; }

 protected:
  void windowDidLoad() override;

 private:
  void buildControls();
  void connectControls();
  void fillCombo(QComboBox* combo, const std::vector<std::string>& items, int selected);
  // A track file opened without its images: follow on, three stacks, photometry mode off, fixed.
  void applyTrackFileRule();
  void updateProgress();

  std::unique_ptr<VerifyTrackHost> m_pHost;  // outlives m_pDlg
  std::unique_ptr<CVerifyTrackDlg> m_pDlg;
  QTimer m_progressTimer;
  bool m_bTrackFileOnly = false;
  QPointer<QLabel> m_txtTrack, m_txtLabel, m_txtSpeed, m_txtPA;
  QPointer<QCheckBox> m_chkFollow, m_chkPhotometryMode;
  QPointer<QComboBox> m_comboRate, m_comboNumStacks, m_comboNumObs, m_comboPhotometry;
  QPointer<QPushButton> m_btnPrev, m_btnNext, m_btnRefresh, m_btnPause, m_btnAddADES;
  QPointer<QProgressBar> m_progressAddObs;
};
