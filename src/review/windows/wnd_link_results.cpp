// The link results window.
#include "review/windows/wnd_link_results.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <cstdio>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/list_table.h"

namespace {

// Fills a table from the rows of a CLinkResultsDlg and forwards the clicks, edits and menu choices
// back to it. The logic reaches the window through the LinkResultsView methods: ReloadTable
// redraws the rows, SelectedRows reports the selection and ShowSettings sets the controls.
// ShowSettings raises m_bFilling so that its own changes are not taken for the user's. Handlers
// test m_pDlg, which is null before loading and after doClose.
constexpr const char* kLinkColumns[] = {"Item", "ObjectA", "ObjectB", "Median", "Max", "q"};

// Gives six decimals, so 0.5 becomes "0.500000". A huge double can need over 300 digits; snprintf
// then cuts the text to 63 characters and still terminates it.
std::string NumberText(double value) {
  char text[64];
  std::snprintf(text, sizeof(text), "%f", value);
  return text;
}

}  // namespace

WndLinkResults::WndLinkResults(std::string windowNibName, std::unique_ptr<LinkResultsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndLinkResults::~WndLinkResults() = default;

void WndLinkResults::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  auto* controls = new QHBoxLayout;
  m_comboNumLinks = new QComboBox(w);
  // Item n sits at index n - 1, the relation ShowSettings relies on.
  for (int n = 1; n <= 5; ++n) m_comboNumLinks->addItem(QString::number(n));
  m_chkExcludeQ = new QCheckBox("Exclude q <", w);
  m_txtFilterQ = new QLineEdit(w);
  m_txtFilterQ->setMaximumWidth(80);
  m_btnRefresh = new QPushButton("Refresh", w);
  controls->addWidget(new QLabel("Links per object", w));
  controls->addWidget(m_comboNumLinks);
  controls->addWidget(m_chkExcludeQ);
  controls->addWidget(m_txtFilterQ);
  controls->addStretch(1);
  controls->addWidget(m_btnRefresh);
  layout->addLayout(controls);
  m_tableResults = new MyTableView(w);
  SetUpListTable(m_tableResults, kLinkColumns);
  m_tableResults->setFont(QFont("Menlo", 11));
  layout->addWidget(m_tableResults, 1);
  w->resize(720, 400);
  w->setFrameAutosaveName("autosave_wnd_link_results");

  m_pDlg = std::make_unique<CLinkResultsDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->SetView(this);
  // Runs before the connects below, so whatever it sets in the controls sets off none of their
  // handlers.
  m_pDlg->InitControls();

  // currentIndexChanged also fires when code changes the index, hence the m_bFilling test. The
  // logic gets the index, not the number: choosing "3" sends 2.
  connect(m_comboNumLinks, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (m_pDlg && !m_bFilling) m_pDlg->SetLinksPerObjectItem(index);
  });
  connect(m_chkExcludeQ, &QCheckBox::clicked, this, [this] {
    if (m_pDlg && !m_bFilling) m_pDlg->ToggleExcludeQ();
  });
  // textEdited is not emitted by setText, so ShowSettings can fill the field without a guard here.
  connect(m_txtFilterQ, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (m_pDlg) m_pDlg->SetQFilterText(text.toStdString());
  });
  // Sends the field's current text along, so the refresh does not depend on an earlier edit
  // signal.
  connect(m_btnRefresh, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnRefreshButton(m_txtFilterQ->text().toStdString());
  });

  m_contextMenu = new QMenu(m_tableResults);
  m_contextMenu->addAction("View Object A", this, [this] {
    if (m_pDlg) m_pDlg->ViewObject(true);
  });
  m_contextMenu->addAction("View Object B", this, [this] {
    if (m_pDlg) m_pDlg->ViewObject(false);
  });
  m_contextMenu->addSeparator();
  m_contextMenu->addAction("View Combined Observations", this, [this] {
    if (m_pDlg) m_pDlg->ViewCombinedObservations();
  });
  m_contextMenu->addAction("Save Combined to Repository...", this, [this] {
    if (m_pDlg) m_pDlg->SaveCombinedToRepository();
  });
  m_contextMenu->addSeparator();
  m_contextMenu->addAction("Delete", this, [this] {
    if (m_pDlg) m_pDlg->DeleteSelected();
  });
  m_tableResults->setMenu(m_contextMenu);
}

void WndLinkResults::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

// Compares the whole title, case and trailing dots included, so "Save Combined to Repository..."
// needs its dots. Before loading there is no menu and the result is null.
QAction* WndLinkResults::menuAction(const std::string& title) const {
  if (!m_contextMenu) return nullptr;
  for (QAction* action : m_contextMenu->actions()) {
    if (action->text().toStdString() == title) return action;
  }
  return nullptr;
}

void WndLinkResults::ReloadTable() {
  if (!m_tableResults || !m_pDlg) return;
  // Dropped before the rows change, or a selected row number could end up pointing at a different
  // result.
  m_tableResults->clearSelection();
  const std::vector<LINK_RESULT_ROW>& rows = m_pDlg->GetRows();
  m_tableResults->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const LINK_RESULT& result = *rows[static_cast<size_t>(r)].result;
    // The cells follow the order of kLinkColumns, so both must change together. Item numbers count
    // from 0 in the logic and from 1 on screen.
    const std::string cells[] = {std::to_string(rows[static_cast<size_t>(r)].item + 1),
                                 result.nameA,
                                 result.nameB,
                                 NumberText(result.median),
                                 NumberText(result.max),
                                 NumberText(result.q)};
    SetListRow(m_tableResults, r, cells);
    // Must follow SetListRow, since item() returns null for a cell that has not been filled.
    m_tableResults->item(r, 0)->setTextAlignment(Qt::AlignCenter);
  }
}

std::vector<int> WndLinkResults::SelectedRows() { return SelectedListRows(m_tableResults); }

void WndLinkResults::ShowSettings(const SETTINGS_LINK_RESULTS& settings) {
  if (!m_comboNumLinks) return;
  m_bFilling = true;
  // Clamping keeps the index within the five items: 3 selects index 2, 0 selects index 0 and 8
  // selects index 4.
  m_comboNumLinks->setCurrentIndex(std::clamp(settings.linksPerObject, 1, 5) - 1);
  m_chkExcludeQ->setChecked(settings.excludeQ != 0);
  char text[64];
  // The field shows two decimals, so a filter of 0.456 reads "0.46".
  std::snprintf(text, sizeof(text), "%.2f", settings.qFilter);
  m_txtFilterQ->setText(QString::fromLatin1(text));
  m_bFilling = false;
}
