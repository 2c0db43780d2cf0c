// The sky-coverage window: its menu bar, its view and their hand-over to the logic.
#include "ui/windows/menu_bar_release.h"
#include "ui/windows/wnd_sky_coverage.h"

#include <QVBoxLayout>

#include "core/window_catalog.h"
#include "ui/my_submenu.h"
#include "ui/windows/my_menu_bar_view.h"

// Joins a menu bar and a chart view to the logic in CSkyCoverageDlg. Menu choices arrive as action
// strings in performMenuAction and chart clicks as right ascension and declination through a
// handler; both are forwarded to the logic, which reaches the chart and the menu check marks
// through the window's overrides. The window owns host and logic, and closing undoes the links
// before the base class closes.
WndSkyCoverage::WndSkyCoverage(std::string windowNibName, std::unique_ptr<SkyCoverageHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndSkyCoverage::~WndSkyCoverage() = default;

void WndSkyCoverage::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->resize(900, 520);
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  m_menuBar = new MyMenuBarView(w);
  initMenuBar();
  layout->setMenuBar(m_menuBar);
  m_view = new ViewImgSkyCoverage(w);
  m_view->setMinimumSize(200, 120);
  layout->addWidget(m_view, 1);
  ReleaseMenuBarOnClose(this, m_menuBar);
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));

  m_pDlgSkyCoverage = std::make_unique<CSkyCoverageDlg>(m_pHost.get());
  m_pDlgSkyCoverage->SetWnd(this, this);
  // The handler captures this and is cleared again in doClose; the test covers clicks that come
  // when the logic is gone.
  m_view->getImgSkyCoverage()->SetClickHandler([this](double ra, double dec) {
    if (m_pDlgSkyCoverage) m_pDlgSkyCoverage->OnClick(ra, dec);
  });
  // Init comes last, when the menu bar, the view and the click handler are in place for it to use.
  m_pDlgSkyCoverage->Init();
}

void WndSkyCoverage::initMenuBar() {
  MySubmenu* overlay = m_menuBar->addSubmenu("Overlay");
  overlay->addMenuItem("Galactic Plane", this, kSkyCoverageActionGalactic, false, true);
  overlay->addMenuItem("Ecliptic", this, kSkyCoverageActionEcliptic, false, true);
  MySubmenu* plotSize = m_menuBar->addSubmenu("Plot Size");
  // These sizes must match the list in performMenuAction; a size added here alone would show an
  // entry that does nothing.
  for (int size : {1, 3, 5, 7, 9}) {
    plotSize->addMenuItem(std::to_string(size), this, SkyCoveragePlotSizeAction(size), false, true);
  }
}

void WndSkyCoverage::doClose() {
  m_pDlgSkyCoverage.reset();
  if (m_view) {
    // The chart is told to forget the handler before the view closes, so it keeps no function that
    // points at this window.
    if (CImgSkyCoverage* chart = m_view->getImgSkyCoverage()) chart->SetClickHandler(nullptr);
    m_view->willClose();
  }
  MyWindowController::doClose();
}

void WndSkyCoverage::performMenuAction(const std::string& action) {
  CSkyCoverageDlg* dlg = m_pDlgSkyCoverage.get();
  if (!dlg) return;
  if (action == kSkyCoverageActionGalactic) {
    dlg->OnMenuOverlayGalacticPlane();
    return;
  }
  if (action == kSkyCoverageActionEcliptic) {
    dlg->OnMenuOverlayEcliptic();
    return;
  }
  for (int size : {1, 3, 5, 7, 9}) {
    if (action == SkyCoveragePlotSizeAction(size)) dlg->SetPlotSize(size);
  }
}

CImgSkyCoverage* WndSkyCoverage::GetImgSkyCoverage() { return m_view ? m_view->getImgSkyCoverage() : nullptr; }

void WndSkyCoverage::CheckMenuItem(const std::string& action, bool checked) {
  if (m_menuBar) m_menuBar->checkMenuItem(action, checked);
}
