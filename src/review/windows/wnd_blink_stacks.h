// WndBlinkStacks, the blink-stacks window: the table of stacks, the follow box, the rate list, Reset
// and Pause, and the timer that shows the stacks one after the other in the image viewer; its
// logic is CBlinkStacksDlg.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "review/blink_stacks_dlg.h"
#include "review/blink_stacks_view.h"

class WndBlinkStacks : public MyWindowController, public BlinkStacksView {
  Q_OBJECT

 public:
  // The host answers the list's logic for the viewer, image 0 and the output folder.
  WndBlinkStacks(std::string windowNibName, std::unique_ptr<BlinkStacksHost> host);
  ~WndBlinkStacks() override;

  CBlinkStacksDlg* getDlgBlinkStacks() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // BlinkStacksView.
  void ReloadTable() override;
  void SetFollowCheck(bool on) override;
  void SetPauseTitle(const std::string& title) override;
  void StartTimer(int milliseconds) override;
  void StopTimer() override;

  QTableWidget* tableStacks() const { return m_tableStacks; }
  QCheckBox* chkFollow() const { return m_chkFollow; }
  QComboBox* comboBlinkRate() const { return m_comboBlinkRate; }
  QPushButton* btnReset() const { return m_btnReset; }
  QPushButton* btnPause() const { return m_btnPause; }
  bool isTimerActive() const { return m_timer.isActive(); }
  int timerInterval() const { return m_timer.interval(); }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<BlinkStacksHost> m_pHost;  // outlives m_pDlg
  std::unique_ptr<CBlinkStacksDlg> m_pDlg;
  QTimer m_timer;
  QPointer<QTableWidget> m_tableStacks;
  QPointer<QCheckBox> m_chkFollow;
  QPointer<QComboBox> m_comboBlinkRate;
  QPointer<QPushButton> m_btnReset;
  QPointer<QPushButton> m_btnPause;
};
