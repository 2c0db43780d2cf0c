// The star-information window.
#include "viewer/windows/wnd_star_info.h"

#include <QFont>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/window_catalog.h"

namespace {

// Lays out two read-only text panes above a star colour view and exposes them to a CStarInfoDlg
// through small setters. windowDidLoad builds the views first and then the logic, which receives
// this window and the host. The setters and the redraw tolerate missing views, so a call before
// loading or after the views are gone has no effect.
QPlainTextEdit* MakeTextView(QWidget* parent) {
  auto* view = new QPlainTextEdit(parent);
  view->setReadOnly(true);
  QFont font("Menlo", 11);
  // Where Menlo is not installed, the hint makes Qt look for another fixed-width font, so text
  // aligned with spaces keeps its columns.
  font.setStyleHint(QFont::Monospace);
  view->setFont(font);
  view->setMinimumSize(220, 180);
  return view;
}

void SetShownText(QPlainTextEdit* view, const std::string& text) {
  if (view) view->setPlainText(QString::fromStdString(text).replace("\r\n", "\n"));
}

}  // namespace

WndStarInfo::WndStarInfo(std::string windowNibName, std::unique_ptr<StarInfoHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndStarInfo::~WndStarInfo() = default;

void WndStarInfo::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  m_txtStarInfo = MakeTextView(w);
  m_txtStar2 = MakeTextView(w);
  m_viewStarColor = new ViewStarColor(w);
  m_viewStarColor->setMinimumSize(360, 90);
  auto* texts = new QHBoxLayout;
  texts->addWidget(m_txtStarInfo, 1);
  texts->addWidget(m_txtStar2, 1);
  auto* layout = new QVBoxLayout(w);
  layout->addLayout(texts, 1);
  layout->addWidget(m_viewStarColor);
  w->resize(520, 360);
  w->setFrameAutosaveName("autosave_wnd_star_info");
  // Created last, so that calls the logic makes on this window find the views in place.
  m_pDlg = std::make_unique<CStarInfoDlg>(this, m_pHost.get());
  m_pDlg->SetWnd(this);
}

// The colour view is cleaned up while the logic still exists; the base class closes last.
void WndStarInfo::doClose() {
  if (m_viewStarColor) m_viewStarColor->doCleanup();
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndStarInfo::SetCatalogText(const std::string& text) { SetShownText(m_txtStarInfo, text); }

void WndStarInfo::SetDetailsText(const std::string& text) { SetShownText(m_txtStar2, text); }

// The control belongs to the view, so this gives null whenever there is no view.
CStarColorCtrl* WndStarInfo::GetStarColorCtrl() {
  return m_viewStarColor ? m_viewStarColor->getStarColorCtrl() : nullptr;
}

void WndStarInfo::RedrawStarColor() {
  if (m_viewStarColor) m_viewStarColor->update();
}
