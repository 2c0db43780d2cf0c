// The frame of the light-curve plot windows.
#include "lightcurve/windows/wnd_lightcurve_plot.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

#include "core/windows/file_chooser.h"
#include "core/windows/my_window.h"
#include "ui/windows/menu_bar_release.h"

// Builds and serves the frame shared by the plot windows: menu bar on top, vertical strip to the
// left of the plot and horizontal strip below it. The grid leaves the corner under the vertical
// strip empty, so each strip spans just the plot's side. The remaining methods pass the logic's
// requests on to these views and do nothing, or return null, when the view does not exist. That
// makes them harmless before the layout is built and after Qt has deleted the widgets.
void WndLightcurvePlot::layOut(MyMenuBarView* bar, LightcurveCtrlHost* host, int width, int height,
                               const char* autosaveName, RangeChanged onHorz, RangeChanged onVert) {
  MyWindow* w = window();
  w->resize(width, height);
  w->setFrameAutosaveName(autosaveName);
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(4, 0, 4, 4);
  _viewMenuBar = bar;
  layout->setMenuBar(bar);
  ReleaseMenuBarOnClose(this, _viewMenuBar);

  auto* grid = new QGridLayout;
  _viewPlot = new ViewLightcurve(w);
  _viewPlot->setMinimumSize(300, 200);
  _viewPlot->getLightcurveCtrl()->SetHost(host);
  _viewAxisRangeVert = new ViewAxisRange(w);
  _viewAxisRangeVert->setFixedWidth(24);
  _viewAxisRangeHorz = new ViewAxisRange(w);
  _viewAxisRangeHorz->setFixedHeight(24);
  grid->addWidget(_viewAxisRangeVert, 0, 0);
  grid->addWidget(_viewPlot, 0, 1);
  grid->addWidget(_viewAxisRangeHorz, 1, 1);
  layout->addLayout(grid, 1);
  AttachGraphAxisRanges(_viewAxisRangeHorz, _viewAxisRangeVert, this, std::move(onHorz), std::move(onVert));
}

void WndLightcurvePlot::closePlot() {
  if (_viewPlot) _viewPlot->willClose();
}

CLightcurveCtrl* WndLightcurvePlot::GetLightcurveCtrl() { return _viewPlot ? _viewPlot->getLightcurveCtrl() : nullptr; }

void WndLightcurvePlot::SetMenuChecked(const char* action, bool checked) {
  if (_viewMenuBar) _viewMenuBar->checkMenuItem(action, checked);
}

void WndLightcurvePlot::SetAxisRangeSpan(bool horizontal, double low, double high) {
  ViewAxisRange* strip = horizontal ? _viewAxisRangeHorz : _viewAxisRangeVert;
  // The leading :: is needed: inside this class the plain name finds the member function, which
  // hides the free function that works on the strip's control.
  if (strip) ::SetAxisRangeSpan(strip->getAxisRangeCtrl(), low, high);
}

void WndLightcurvePlot::SetVertRangeInverted(bool inverted) {
  if (_viewAxisRangeVert) _viewAxisRangeVert->getAxisRangeCtrl()->SetInverted(inverted);
}

std::optional<std::string> WndLightcurvePlot::ChooseSaveFile(const std::string& extension, const std::string& title) {
  return FileChooser::saveFileType(extension, title);
}

void WndLightcurvePlot::OpenInTextEditor(const std::string& path) {
  // fromLocalFile makes a proper file URL out of the path, so spaces and special characters
  // survive. The desktop picks the program registered for the file's type, which need not be a
  // text editor.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
