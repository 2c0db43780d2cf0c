// WndPeriodSearch, the light-curve window's Period > Find Period...: the search range, steps, order
// and unit, the Find Period button with its progress, the period typed or nudged, the phase
// slider and the amplitude filter; its logic is CPeriodSearchDlg.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <array>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "lightcurve/period_search_dlg.h"

class MySlider;

class WndPeriodSearch : public MyWindowController, public PeriodSearchView {
  Q_OBJECT

 public:
  WndPeriodSearch(std::string windowNibName, std::unique_ptr<PeriodSearchHost> host);
  ~WndPeriodSearch() override;

  CPeriodSearchDlg* getDlgPeriodSearch() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  // A running search is stopped and its workers have returned before the logic goes.
  void doClose() override;

  void SetFieldText(PeriodSearchField field, const std::string& text) override;
  std::string FieldText(PeriodSearchField field) const override;
  void SetFitOrderIndex(int index) override;
  void SetTimeUnitIndex(int index) override;
  void SetFindButton(const std::string& title, bool enabled) override;
  void SetProgress(int percent) override;
  void SetPhaseSlider(int value) override;
  void SetShiftPhaseTitle(const std::string& title) override;
  void SetAmpThreshold(bool checked) override;
  void SetAmpLimitsEnabled(bool enabled) override;

  QLineEdit* field(PeriodSearchField field) const;
  QComboBox* comboFitOrder() const { return _comboFitOrder; }
  QComboBox* comboTimeUnit() const { return _comboTimeUnit; }
  QPushButton* btnFindPeriod() const { return _btnFindPeriod; }
  QProgressBar* progress() const { return _progress; }
  MySlider* sliderPhase() const { return _sliderPhase; }
  QGroupBox* boxShiftPhase() const { return _boxShiftPhase; }
  QCheckBox* chkAmpThreshold() const { return _chkAmpThreshold; }
  // The nudge buttons from -0.5 to +0.5: -0.5, -0.1, -0.05, -0.01, +0.01, +0.05, +0.1, +0.5.
  QPushButton* btnNudge(int index) const { return _btnNudge[static_cast<size_t>(index)]; }
  static constexpr std::array<double, 8> kNudges = {-0.5, -0.1, -0.05, -0.01, 0.01, 0.05, 0.1, 0.5};

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<PeriodSearchHost> m_pHost;
  std::unique_ptr<CPeriodSearchDlg> m_pDlg;
  QPointer<QLineEdit> _txtStart, _txtStop, _txtNumSteps, _txtStepSize, _txtPeriod, _txtMinAmp, _txtMaxAmp;
  QPointer<QComboBox> _comboFitOrder, _comboTimeUnit;
  QPointer<QPushButton> _btnFindPeriod;
  std::array<QPointer<QPushButton>, 8> _btnNudge;
  QPointer<QProgressBar> _progress;
  QPointer<MySlider> _sliderPhase;
  QPointer<QGroupBox> _boxShiftPhase;
  QPointer<QCheckBox> _chkAmpThreshold;
  bool m_bFilling = false;
};
