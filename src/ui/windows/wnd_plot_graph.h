// WndPlotGraph, the window of the general X/Y graph: the drawing view, four range sliders, the
// threshold fields, the above/below and sweep-direction check boxes and the Update button; its
// logic is CPlotGraphDlg.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "ui/plot_graph_dlg.h"
#include "ui/plot_graph_window.h"
#include "ui/windows/view_plot_graph.h"

// Puts the graph's controls behind the PlotGraphWindow interface, so the logic can read and set
// sliders, fields and check boxes by enum value without handling a Qt widget. The window owns the
// logic object, while the widgets are held through QPointers. The private members turn slider
// movement into a call that names the slider concerned, and the event filter sees slider events
// first.
class WndPlotGraph : public MyWindowController, public PlotGraphWindow {
  Q_OBJECT

 public:
  explicit WndPlotGraph(std::string windowNibName);
  ~WndPlotGraph() override;

  CPlotGraphDlg* getDlgPlotGraph() const { return m_pDlgPlotGraph.get(); }
  ViewPlotGraph* getViewPlotGraph() const { return viewPlotGraph; }
  QSlider* slider(PlotSlider which) const;
  QLineEdit* field(PlotField which) const;
  QCheckBox* checkBox(PlotCheck which) const;
  QPushButton* updateButton() const { return btnUpdate; }

  // The reference is built from the raw pointer, so ownership stays with m_pDlgPlotGraph; while no
  // logic exists it is built from null.
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgPlotGraph.get()); }
  void doClose() override;

  // PlotGraphWindow.
  void SetWindowTitle(const std::string& title) override;
  double SliderValue(PlotSlider which) const override;
  void SetSliderValue(PlotSlider which, double value) override;
  void SetSliderLimits(PlotSlider which, double minimum, double maximum) override;
  std::string FieldText(PlotField which) const override;
  void SetFieldText(PlotField which, const std::string& text) override;
  void SetCheckState(PlotCheck which, bool on) override;
  // A QPointer reads as null once its widget is deleted, so this turns false by itself when the
  // view goes.
  bool HasView() const override { return viewPlotGraph != nullptr; }
  int ViewWidth() const override;
  int ViewHeight() const override;
  void SetNeedsDisplay() override;
  bool MousePosition(double* x, double* y) const override;

 protected:
  void windowDidLoad() override;
  // A double click on a slider changes nothing.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void onHScroll(PlotSlider which);

  std::unique_ptr<CPlotGraphDlg> m_pDlgPlotGraph;
  // QPointers do not own these widgets and become null when Qt deletes them, so the accessors
  // above can return null.
  QPointer<QSlider> sliderMinY, sliderMaxY, sliderMinX, sliderMaxX;
  QPointer<QLineEdit> txtThreshold, txtMinSamples, txtMinPctSatisfyThreshold;
  QPointer<QCheckBox> chkAbove, chkBelow, chkUpToDown, chkRightToLeft, chkDownToUp, chkLeftToRight;
  QPointer<QPushButton> btnUpdate;
  QPointer<ViewPlotGraph> viewPlotGraph;
};
