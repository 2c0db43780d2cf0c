// The growth-curve plot window.
#include "comets/windows/wnd_comet_results_kopr.h"

#include <QVBoxLayout>
#include <utility>

#include "comets/windows/view_kopr.h"
#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/my_window.h"
#include "ui/windows/menu_bar_column.h"
#include "ui/windows/my_menu_bar_view.h"

// Hosts a plot view over a logic object and redraws on a repeating timer as well as on request.
// Loading creates the view, then the logic, then ties the two together and starts the timer before
// the logic's Init. Closing undoes this in reverse, so that neither the timer nor the view is
// still working with the logic when it is destroyed.
WndCometResultsKOPR::WndCometResultsKOPR(std::string windowNibName, std::unique_ptr<CometResultsKOPRHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndCometResultsKOPR::~WndCometResultsKOPR() = default;

void WndCometResultsKOPR::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_comet_results_kopr");
  m_viewMenuBar = new MyMenuBarView(w);
  auto* layout = AddMenuBarColumn(w, m_viewMenuBar);
  MySubmenu* file = m_viewMenuBar->addSubmenu("File");
  file->addMenuItem("Save to file...", this, "onMenuFileSaveToFile", false, true);
  m_viewKOPR = new ViewKOPR(w);
  layout->addWidget(m_viewKOPR, 1);
  w->resize(720, 480);

  m_pDlg = std::make_unique<CCometResultsKOPRDlg>(m_pHost.get(), this);
  m_viewKOPR->setViewKOPR(m_pDlg->GetViewKOPR());
  // The callback captures this window and checks the logic pointer on each tick, as the timer is
  // started here but stopped only in doClose.
  m_timerRefresh.Start(0.5, true, [this] {
    if (m_pDlg) m_pDlg->OnTimerRefresh();
  });
  m_pDlg->SetWnd(this);
  m_pDlg->Init();
}

void WndCometResultsKOPR::performMenuAction(const std::string& action) {
  if (m_pDlg && action == "onMenuFileSaveToFile") m_pDlg->OnFileSaveToFile();
}

void WndCometResultsKOPR::doClose() {
  m_timerRefresh.Stop();
  // The view was given an object obtained from the logic, so it is told of the close while the
  // logic still exists.
  if (m_viewKOPR) m_viewKOPR->willClose();
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndCometResultsKOPR::InvalidatePlot() {
  if (m_viewKOPR) m_viewKOPR->update();
}

bool WndCometResultsKOPR::SavePlotToPng(const std::string& path) {
  // Without a plot view nothing is written and the result is false.
  return m_viewKOPR != nullptr && m_viewKOPR->saveToPng(path);
}

std::optional<std::string> WndCometResultsKOPR::ChoosePngPath() { return FileChooser::saveFileType("png", "PNG images"); }
