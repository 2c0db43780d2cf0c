// The observing-sites window.
#include "satellites/windows/wnd_plot_sat_sites.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_text_view.h"
#include "core/windows/my_window.h"

// Shows a text file as one editable page and leaves reading and saving it to a dialog object that
// sees this window through its view interface. Loading the window builds the widgets first, then
// creates the dialog and asks it for the text, which arrives and leaves through the two text
// methods at the end. The OK and Cancel buttons forward to the dialog for as long as it exists.
WndPlotSatSites::WndPlotSatSites(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndPlotSatSites::~WndPlotSatSites() = default;

void WndPlotSatSites::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  auto* layout = new QVBoxLayout(w);
  // The file that IOD observations find their stations in ("sites.txt" in messages), and its form.
  auto* help = new QLabel(
      "Observing sites (sites.txt): one site per line, fields separated by blanks: station number, "
      "observer ID, latitude (degrees, north positive), longitude (degrees, east positive), height (m), "
      "observer name. Lines beginning with # are comments. Example:\n"
      "4171 CB   52.8344    6.3785     10    Observer Name",
      w);
  help->setWordWrap(true);
  help->setObjectName("lblSitesFormat");
  layout->addWidget(help);
  m_txtSites = new MyTextView(w);
  m_txtSites->setReadOnly(false);
  m_txtSites->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(m_txtSites, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnOK = new QPushButton("OK", w);
  m_btnOK->setDefault(true);
  row->addWidget(m_btnCancel);
  row->addWidget(m_btnOK);
  layout->addLayout(row);
  w->resize(640, 420);
  setFullClose(true);

  // Created after the editor because GetSitesText and SetSitesText use m_txtSites without a null
  // check.
  m_pDlg = std::make_unique<CPlotSatSitesDlg>(this);
  m_pDlg->SetWnd(this);
  m_pDlg->LoadSitesText();
  connect(m_btnOK, &QPushButton::clicked, this, [this] {
    // The member is tested at click time, since doClose empties it while the button may still
    // exist.
    if (m_pDlg) m_pDlg->OnOK();
  });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnCancel();
  });
}

void WndPlotSatSites::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

std::string WndPlotSatSites::GetSitesText() const { return m_txtSites->toPlainText().toStdString(); }

// The byte count is passed explicitly, so a zero byte in the text does not end the conversion
// early. toStdString in GetSitesText also works in UTF-8, so non-ASCII observer names survive a
// load and save.
void WndPlotSatSites::SetSitesText(const std::string& text) {
  m_txtSites->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
