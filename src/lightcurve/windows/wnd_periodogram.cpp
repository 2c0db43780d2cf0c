// The periodogram window.
#include "lightcurve/windows/wnd_periodogram.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

#include "core/windows/file_chooser.h"
#include "core/windows/my_window.h"

namespace {

const MenuBarEntry kPeriodogramMenus[] = {
    {"File", "Save CSV...", pgaction::kSaveCsv},
    {"File", "Save PNG...", pgaction::kSavePng},
    {"File", nullptr, nullptr},
    {"File", "Exit", pgaction::kExit},
    {"Scale", "Linear", pgaction::kScaleLinear},
    {"Scale", "Log", pgaction::kScaleLog},
};

}  // namespace

WndPeriodogram::WndPeriodogram(std::string windowNibName, std::unique_ptr<PeriodogramHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndPeriodogram::~WndPeriodogram() { m_pDlgPeriodogram.reset(); }

void WndPeriodogram::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle("Period Spectrum");
  w->resize(700, 450);
  w->setFrameAutosaveName("autosave_wnd_periodogram");
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(4, 0, 4, 4);
  _viewMenuBar = buildMenuBar(w);
  layout->setMenuBar(_viewMenuBar);

  auto* grid = new QGridLayout;
  _viewPeriodogram = new ViewLightcurve(w);
  _viewPeriodogram->setMinimumSize(300, 200);
  _viewPeriodogram->getLightcurveCtrl()->SetHost(this);
  _viewAxisRangeVert = new ViewAxisRange(w);
  _viewAxisRangeVert->setFixedWidth(24);
  _viewAxisRangeHorz = new ViewAxisRange(w);
  _viewAxisRangeHorz->setFixedHeight(24);
  grid->addWidget(_viewAxisRangeVert, 0, 0);
  grid->addWidget(_viewPeriodogram, 0, 1);
  grid->addWidget(_viewAxisRangeHorz, 1, 1);
  layout->addLayout(grid, 1);

  m_pDlgPeriodogram = std::make_unique<CPeriodogramDlg>(*m_pHost, *this);
  m_pDlgPeriodogram->SetWnd(this);
  AttachGraphAxisRanges(
      _viewAxisRangeHorz, _viewAxisRangeVert, this,
      [this](double low, double high) { if (m_pDlgPeriodogram) m_pDlgPeriodogram->OnHorzRangeChanged(low, high); },
      [this](double low, double high) { if (m_pDlgPeriodogram) m_pDlgPeriodogram->OnVertRangeChanged(low, high); });
  m_pDlgPeriodogram->OnInitDialog();
}

MyMenuBarView* WndPeriodogram::buildMenuBar(QWidget* parent) {
  auto* bar = new MyMenuBarView(parent);
  AddMenuBarEntries(bar, kPeriodogramMenus, this);
  m_pItemScaleLinear = bar->getMenuItemWithSelector(pgaction::kScaleLinear);
  m_pItemScaleLog = bar->getMenuItemWithSelector(pgaction::kScaleLog);
  setReleaseHook([this] {
    m_pItemScaleLinear = m_pItemScaleLog = nullptr;
    if (_viewMenuBar) _viewMenuBar->doRelease();
  });
  return bar;
}

void WndPeriodogram::doClose() {
  m_pDlgPeriodogram.reset();
  if (_viewPeriodogram) _viewPeriodogram->willClose();
  MyWindowController::doClose();
}

CLightcurveCtrl* WndPeriodogram::GetLightcurveCtrl() {
  return _viewPeriodogram ? _viewPeriodogram->getLightcurveCtrl() : nullptr;
}

void WndPeriodogram::SetMenuChecked(const char* action, bool checked) {
  if (_viewMenuBar) _viewMenuBar->checkMenuItem(action, checked);
}

void WndPeriodogram::SetAxisRangeSpan(bool horizontal, double low, double high) {
  ViewAxisRange* strip = horizontal ? _viewAxisRangeHorz : _viewAxisRangeVert;
  if (strip) ::SetAxisRangeSpan(strip->getAxisRangeCtrl(), low, high);
}

void WndPeriodogram::SetVertRangeInverted(bool inverted) {
  if (_viewAxisRangeVert) _viewAxisRangeVert->getAxisRangeCtrl()->SetInverted(inverted);
}

std::optional<std::string> WndPeriodogram::ChooseSaveFile(const std::string& extension, const std::string& title) {
  return FileChooser::saveFileType(extension, title);
}

void WndPeriodogram::OpenInTextEditor(const std::string& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void WndPeriodogram::performMenuAction(const std::string& action) {
  if (!m_pDlgPeriodogram) return;
  CPeriodogramDlg& dlg = *m_pDlgPeriodogram;
  if (action == pgaction::kSaveCsv) {
    dlg.OnSaveCsv();
  } else if (action == pgaction::kSavePng) {
    dlg.OnSavePng();
  } else if (action == pgaction::kExit) {
    dlg.OnExit();
  } else if (action == pgaction::kScaleLinear) {
    dlg.OnScaleLinear();
  } else if (action == pgaction::kScaleLog) {
    dlg.OnScaleLog();
  }
}
