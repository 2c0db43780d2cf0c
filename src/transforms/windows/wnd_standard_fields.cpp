// The standard fields window.
#include "transforms/windows/wnd_standard_fields.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "core/format_text.h"
#include "core/window_catalog.h"
#include "core/windows/list_table.h"
#include "core/windows/my_text_view.h"

namespace {

// Shows the saved standard fields in a table with a progress log, and starts the download through
// the dialog object. The dialog reports back through the view methods: AppendLogText adds
// progress, ReloadFieldTable copies the saved fields, and SetTimerAnimation asks for a delayed
// redraw. That redraw runs from a single-shot timer, which refreshes the image viewer and then
// opens the standard stars window through the host.
const char* const kFieldColumns[] = {"Num", "ID", "Name", "RA", "Dec", "FOV", "Count", "Actual"};
constexpr int kTimerAnimationMs = 10;

}  // namespace

WndStandardFields::WndStandardFields(std::string windowNibName, std::unique_ptr<StandardFieldsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndStandardFields::~WndStandardFields() = default;

void WndStandardFields::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_standard_fields");
  auto* layout = new QVBoxLayout(w);
  m_tableFields = new QTableWidget(w);
  SetUpListTable(m_tableFields, kFieldColumns);
  m_txtProgress = new MyTextView(w);
  m_btnDownload = new QPushButton("Download Standard Fields", w);
  layout->addWidget(m_tableFields, 3);
  layout->addWidget(m_txtProgress, 2);
  layout->addWidget(m_btnDownload);
  w->resize(760, 520);
  m_timerAnimation = new QTimer(this);
  m_timerAnimation->setSingleShot(true);
  connect(m_timerAnimation, &QTimer::timeout, this, [this] { onTimerAnimation(); });
  connect(m_btnDownload, &QPushButton::clicked, this, [this] { onDownloadFields(); });

  // The timer and widgets are made before the dialog because the view methods it may call use them
  // without a null test.
  m_pDlgStandardFields = std::make_unique<CStandardFieldsDlg>(this, m_pHost.get());
  m_pDlgStandardFields->SetWnd(this);
  m_pDlgStandardFields->Init();
}

void WndStandardFields::doClose() {
  m_pDlgStandardFields.reset();
  // Stopping the timer keeps a pending timeout from opening the stars window after this one has
  // closed. The pointer is null if the window never loaded.
  if (m_timerAnimation) m_timerAnimation->stop();
  MyWindowController::doClose();
}

void WndStandardFields::onDownloadFields() {
  if (m_pDlgStandardFields) m_pDlgStandardFields->LoadStdFields();
}

void WndStandardFields::AppendLogText(const std::string& text) {
  m_txtProgress->addText(text);
  m_txtProgress->scrollToBottom();
}

void WndStandardFields::ReloadFieldTable() {
  if (!m_pDlgStandardFields) return;
  const std::vector<STD_FIELD_ITEM>& fields = m_pDlgStandardFields->SavedFields();
  m_tableFields->clearContents();
  m_tableFields->setRowCount(static_cast<int>(fields.size()));
  for (size_t i = 0; i < fields.size(); ++i) {
    const STD_FIELD_ITEM& f = fields[i];
    // Num is the row position counted from 1. The formats fix the precision: an fov of 0.5 shows
    // as 0.50, an ra of 0.5 as 0.500000.
    const std::string cells[] = {FormatText("%i", static_cast<int>(i) + 1), f.id, f.name, FormatText("%f", f.ra),
                                 FormatText("%f", f.dec), FormatText("%.2f", f.fov), FormatText("%i", f.count),
                                 FormatText("%i", f.actual)};
    SetListRow(m_tableFields, static_cast<int>(i), cells);
  }
}

void WndStandardFields::SetTimerAnimation() {
  // Each request restarts the wait, so bursts merge: calls at 0 ms and 6 ms give one timeout, at
  // about 16 ms.
  m_timerAnimation->stop();
  m_timerAnimation->start(kTimerAnimationMs);
}

void WndStandardFields::onTimerAnimation() {
  // Matters when this public method is called directly: it cancels a waiting timeout, which would
  // otherwise repeat the work.
  m_timerAnimation->stop();
  m_pHost->RefreshImageViewer();
  m_pHost->ShowWndStandardStars();
}
