// WndUncertaintyPlot, the uncertainty-plot window (image viewer, View > "Uncertainty Plot"): the
// object's name with its recent names, the point of the image sequence and an offset in days,
// hours, minutes and seconds, the studied instant, "Refresh" that downloads and plots the variant
// orbits, "Go to Nominal" and the show switch of the viewer's points.
#pragma once

#include <QPointer>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "orbits/uncertainty_plot_dlg.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class WndUncertaintyPlot : public MyWindowController, public UncertaintyPlotView {
  Q_OBJECT

 public:
  WndUncertaintyPlot(std::string windowNibName, std::unique_ptr<UncertaintyPlotHost> host);
  ~WndUncertaintyPlot() override;

  CUncertaintyPlotDlg* getDlgUncertaintyPlot() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // UncertaintyPlotView.
  void SetObjectNames(const std::vector<std::string>& names) override;
  void SetObjectText(const std::string& name) override;
  std::string GetObjectText() const override;
  void ShowSettings(const SETTINGS_UNCERTAINTY_PLOT& settings) override;
  std::string GetOffsetText(UncertaintyOffsetField field) const override;
  void SetTimestampText(const std::string& text) override;
  void SetRefreshButton(bool enabled, const std::string& title) override;
  void EnableGotoNominal(bool enabled) override;

  QComboBox* comboObject() const { return m_comboObject; }
  QCheckBox* chkShowPlot() const { return m_chkShowPlot; }
  QCheckBox* chkSequence(int point) const { return m_chkSequence[static_cast<size_t>(point)]; }
  QCheckBox* chkApplyOffset() const { return m_chkApplyOffset; }
  QLineEdit* txtOffset(UncertaintyOffsetField field) const { return m_txtOffset[static_cast<size_t>(field)]; }
  // The decrement, zero and increment buttons of a field.
  QPushButton* btnOffset(UncertaintyOffsetField field, int which) const {
    return m_btnOffset[static_cast<size_t>(field)][static_cast<size_t>(which)];
  }
  QLabel* txtTimestamp() const { return m_txtTimestamp; }
  QPushButton* btnRefresh() const { return m_btnRefresh; }
  QPushButton* btnGotoNominal() const { return m_btnGotoNominal; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();

  std::unique_ptr<UncertaintyPlotHost> m_pHost;
  std::unique_ptr<CUncertaintyPlotDlg> m_pDlg;
  QPointer<QComboBox> m_comboObject;
  QPointer<QCheckBox> m_chkShowPlot;
  std::array<QPointer<QCheckBox>, 3> m_chkSequence;
  QPointer<QCheckBox> m_chkApplyOffset;
  std::array<QPointer<QLineEdit>, 4> m_txtOffset;
  std::array<std::array<QPointer<QPushButton>, 3>, 4> m_btnOffset;
  QPointer<QLabel> m_txtTimestamp;
  QPointer<QPushButton> m_btnRefresh;
  QPointer<QPushButton> m_btnGotoNominal;
};
