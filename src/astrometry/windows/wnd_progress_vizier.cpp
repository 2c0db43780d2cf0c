// The VizieR download window.
#include "astrometry/windows/wnd_progress_vizier.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"

WndProgressVizier::WndProgressVizier(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndProgressVizier::~WndProgressVizier() = default;

void WndProgressVizier::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  m_txtProgress = new QLabel(w);
  m_txtProgress->setMinimumWidth(300);
  m_btnCancel = new QPushButton("Cancel", w);
  layout->addWidget(m_txtProgress);
  layout->addWidget(m_btnCancel);
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
  w->installEventFilter(this);
  w->resize(340, 90);
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
  }
  m_pDlg = std::make_unique<CProgressVizierDlg>();
  m_pDlg->SetView(this);
  m_pDlg->SetWnd(this);
}

bool WndProgressVizier::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && m_pDlg) m_pDlg->OnCancel();
  return MyWindowController::eventFilter(watched, event);
}

void WndProgressVizier::doClose() {
  if (isWindowLoaded()) window()->removeEventFilter(this);
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndProgressVizier::onCancel() {
  if (m_pDlg) m_pDlg->OnCancel();
}

void WndProgressVizier::SetProgressText(const std::string& text) {
  m_txtProgress->setText(QString::fromStdString(text));
}
