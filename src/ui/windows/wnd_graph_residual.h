// WndGraphResidual, the residual graph window: the divisions pop-up, the star count and median
// residual of the cell under the mouse, and the drawing view; its logic is CGraphResidualDlg.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "platform/main_thread.h"
#include "ui/graph_residual_dlg.h"
#include "ui/graph_residual_host.h"
#include "ui/graph_residual_window.h"
#include "ui/windows/view_graph_residual.h"

class WndGraphResidual : public MyWindowController, public GraphResidualWindow {
  Q_OBJECT

 public:
  WndGraphResidual(std::string windowNibName, std::unique_ptr<GraphResidualHost> host);
  ~WndGraphResidual() override;

  CGraphResidualDlg* getDlgGraphResidual() const { return m_pDlgGraphResidual.get(); }
  ViewGraphResidual* getViewGraphResidual() const { return viewGraphResidual; }
  QComboBox* divisionsPopUp() const { return comboDivisions; }
  QLineEdit* numSamplesField() const { return txtNumSamples; }
  QLineEdit* medianResidualField() const { return txtMedianResidual; }

  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgGraphResidual.get()); }
  void doClose() override;

  // GraphResidualWindow.
  void SetDivisionItems(const std::vector<std::string>& items, int selected) override;
  int SelectedDivisionIndex() const override;
  void SetNumSamplesText(const std::string& text) override;
  void SetMedianResidualText(const std::string& text) override;
  void SetNeedsDisplay() override;
  bool MousePosition(double* x, double* y) const override;

 protected:
  void windowDidLoad() override;

 private:
  void buildControls();

  std::unique_ptr<GraphResidualHost> m_pHost;
  std::unique_ptr<CGraphResidualDlg> m_pDlgGraphResidual;
  // Looks for new report rows while the window is open.
  platform::Timer m_pollTimer;
  QPointer<QComboBox> comboDivisions;
  QPointer<QLineEdit> txtNumSamples, txtMedianResidual;
  QPointer<ViewGraphResidual> viewGraphResidual;
};
