// The multi-range graph window.
#include "satellites/windows/wnd_graph_multi_range.h"

#include <QGridLayout>
#include <utility>

#include "core/window_catalog.h"

// Places a graph between two axis strips and links all three through a dialog object, which gets
// the strips' controls and the graph's model in one SetupStrips call. The points come from the
// host, which the window owns and the model only points to.
WndGraphMultiRange::WndGraphMultiRange(std::string windowNibName, std::unique_ptr<GraphMultiRangeHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndGraphMultiRange::~WndGraphMultiRange() = default;

void WndGraphMultiRange::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* grid = new QGridLayout(w);
  m_viewAxisRangeVert = new ViewAxisRange(w);
  m_viewAxisRangeVert->setFixedWidth(24);
  m_viewMultiRange = new ViewMultiRange(w);
  m_viewMultiRange->setMinimumSize(300, 200);
  m_viewAxisRangeHorz = new ViewAxisRange(w);
  m_viewAxisRangeHorz->setFixedHeight(24);
  // Cell (1, 0) stays empty, so the vertical strip spans exactly the graph's height and the
  // horizontal one its width.
  grid->addWidget(m_viewAxisRangeVert, 0, 0);
  grid->addWidget(m_viewMultiRange, 0, 1);
  grid->addWidget(m_viewAxisRangeHorz, 1, 1);
  w->resize(760, 520);
  w->setFrameAutosaveName("autosave_wnd_graph_multi_range");
  m_pDlgGraphMultiRange = std::make_unique<CGraphMultiRangeDlg>();
  m_pDlgGraphMultiRange->SetWnd(this);
  CViewMultiRange* model = m_viewMultiRange->getViewMultiRange();
  model->SetStore(m_pHost.get());
  m_pDlgGraphMultiRange->SetupStrips(m_viewAxisRangeHorz->getAxisRangeCtrl(), m_viewAxisRangeVert->getAxisRangeCtrl(),
                                     model);
}

void WndGraphMultiRange::doClose() {
  // The strips report to the logic, which goes first; then the graph and its points.
  for (ViewAxisRange* strip : {m_viewAxisRangeHorz.data(), m_viewAxisRangeVert.data()}) {
    // The callbacks are cleared while the dialog still exists, so a strip cannot call into a
    // destroyed object. The null test covers a strip that was never built or is already deleted.
    if (strip) strip->getAxisRangeCtrl()->SetCallback(nullptr);
  }
  m_pDlgGraphMultiRange.reset();
  if (m_viewMultiRange) m_viewMultiRange->willClose();
  MyWindowController::doClose();
}
