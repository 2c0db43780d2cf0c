// WndFitTLECustom, the custom TLE fit window: per element a check box, reference, range and steps
// fields and a reset button; the candidate count, the progress, the input TLE with its two sync
// buttons, Start (Abort while a search runs) and the log, over a CFitTLECustomDlg made when the
// window loads and destroyed when it closes.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_text_view.h"
#include "core/windows/my_window_controller.h"
#include "satellites/fit_tle_custom_dlg.h"

class WndFitTLECustom : public MyWindowController, public FitTLECustomView {
  Q_OBJECT

 public:
  WndFitTLECustom(std::string windowNibName, std::unique_ptr<FitTLEHost> host);
  ~WndFitTLECustom() override;

  CFitTLECustomDlg* getDlgFitTLECustom() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // FitTLECustomView.
  void SetElementChecked(int element, bool checked) override;
  void EnableElementFields(int element, bool enable) override;
  void SetElementFields(int element, const std::string& reference, const std::string& range,
                        const std::string& steps) override;
  void GetElementFields(int element, std::string* reference, std::string* range, std::string* steps) const override;
  void SetIterationsText(const std::string& text) override;
  void SetProgress(double percent) override;
  void SetProgressText(const std::string& text) override;
  std::string GetInputTLE() const override;
  void SetInputTLE(const std::string& text) override;
  void SetStartTitle(const std::string& title) override;
  void AddLogLine(const std::string& text, bool stamp) override;

  QCheckBox* chk(int element) const { return m_chk[element]; }
  QLineEdit* txtRef(int element) const { return m_txtRef[element]; }
  QLineEdit* txtRng(int element) const { return m_txtRng[element]; }
  QLineEdit* txtSteps(int element) const { return m_txtSteps[element]; }
  QPushButton* btnReset(int element) const { return m_btnReset[element]; }
  QLineEdit* txtIterations() const { return m_txtIterations; }
  QProgressBar* progress() const { return m_progress; }
  QLineEdit* txtProgress() const { return m_txtProgress; }
  MyTextView* txtInputTLE() const { return m_txtInputTLE; }
  MyTextView* txtOutput() const { return m_txtOutput; }
  QPushButton* btnSyncTLE() const { return m_btnSyncTLE; }
  QPushButton* btnSyncResult() const { return m_btnSyncResult; }
  QPushButton* btnStart() const { return m_btnStart; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<FitTLEHost> m_pHost;
  std::unique_ptr<CFitTLECustomDlg> m_pDlg;
  QPointer<QCheckBox> m_chk[kFitElementCount];
  QPointer<QLineEdit> m_txtRef[kFitElementCount], m_txtRng[kFitElementCount], m_txtSteps[kFitElementCount];
  QPointer<QPushButton> m_btnReset[kFitElementCount];
  QPointer<QLineEdit> m_txtIterations, m_txtProgress;
  QPointer<QProgressBar> m_progress;
  QPointer<MyTextView> m_txtInputTLE, m_txtOutput;
  QPointer<QPushButton> m_btnSyncTLE, m_btnSyncResult, m_btnStart, m_btnCancel;
  bool m_bFilling = false;  // fields being set by the logic: no change notices
};
