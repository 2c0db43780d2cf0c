// The comet lookup window.
#include "comets/windows/wnd_comet_lookup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_window.h"

// Shows an editable comet combo with a Download button and leaves the work to a CCometLookupDlg.
// The window owns the host and lends it to the logic, which is created once the widgets exist and
// destroyed in doClose, ahead of the host. The logic reads the typed name and updates the list and
// the button through the view methods.
WndCometLookup::WndCometLookup(std::string windowNibName, std::unique_ptr<CometLookupHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndCometLookup::~WndCometLookup() = default;

void WndCometLookup::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_comet_lookup");
  auto* layout = new QHBoxLayout(w);
  layout->addWidget(new QLabel("Comet:", w));
  m_comboCometName = new QComboBox(w);
  m_comboCometName->setEditable(true);
  m_comboCometName->setMaxVisibleItems(15);
  m_comboCometName->setMinimumWidth(260);
  layout->addWidget(m_comboCometName, 1);
  m_btnDownload = new QPushButton("Download", w);
  layout->addWidget(m_btnDownload);
  w->resize(460, 60);

  m_pDlg = std::make_unique<CCometLookupDlg>(m_pHost.get(), this);
  m_pDlg->SetWnd(this);
  connect(m_btnDownload, &QPushButton::clicked, this, [this] { if (m_pDlg) m_pDlg->OnDownload(); });
  m_pDlg->OnInitDialog();
}

void WndCometLookup::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

// For an editable combo this is the text in the edit line, so a name that is not in the list is
// returned too.
std::string WndCometLookup::GetComboText() const { return m_comboCometName->currentText().toStdString(); }

void WndCometLookup::SetComboItems(const std::vector<std::string>& items, const std::string& text) {
  const QSignalBlocker block(m_comboCometName);
  m_comboCometName->clear();
  for (const std::string& item : items) m_comboCometName->addItem(QString::fromStdString(item));
  // Set after the items because adding the first one puts its own text into the edit line, which
  // would overwrite what the caller asked for.
  m_comboCometName->setEditText(QString::fromStdString(text));
}

void WndCometLookup::SetDownloadButton(bool enabled, const std::string& title) {
  m_btnDownload->setEnabled(enabled);
  m_btnDownload->setText(QString::fromStdString(title));
}
