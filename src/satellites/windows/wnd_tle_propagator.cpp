// The TLE propagator window.
#include "core/windows/list_table.h"
#include "satellites/windows/wnd_tle_propagator.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <iterator>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_window.h"
#include "satellites/propagation_times.h"
#include "ui/windows/menu_bar_column.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_table_view.h"

namespace {

// Columns: identifier (the row field it shows) and title.
constexpr std::pair<const char*, const char*> kTLEColumns[] = {
    {"Num", "#"},       {"NORAD", "NORAD"}, {"COSPAR", "COSPAR"},        {"Name", "Name"},
    {"Incl", "Incl"},   {"Ecc", "Ecc"},     {"RAAN", "RAAN"},            {"RevsPerDay", "Revs/Day"},
    {"ArtSatMatch", "ArtSat Match"}};

// The step-size items: action and choice.
constexpr std::pair<const char*, PropagationStep> kStepItems[] = {
    {"onStepSizeSameAsSessionPlanner", PropagationStep::kSameAsPlanner},
    {"onStepSize1Second", PropagationStep::k1Second},
    {"onStepSize5Second", PropagationStep::k5Seconds},
    {"onStepSize1Minute", PropagationStep::k1Minute},
    {"onStepSize10Minute", PropagationStep::k10Minutes},
    {"onStepSize60Minute", PropagationStep::k1Hour}};

// The table's context menu: title and action; an empty title is a separator.
constexpr std::pair<const char*, const char*> kContextItems[] = {
    {"Attach to Dataset", "onAttachToDataset"},
    {"Attach to Session Planner", "onAttachToSessionPlanner"},
    {"Attach to Satellite Viewer", "onAttachToSatelliteViewer"},
    {"", ""},
    {"Show Upcoming Positions", "onShowUpcomingPositions"},
    {"Enable ArtSat Match", "onEnableArtSatMatch"},
    {"Disable ArtSat Match", "onDisableArtSatMatch"},
    {"Show TLE text", "onShowTLEText"},
    {"Refresh TLE", "onRefreshTLE"},
    {"", ""},
    {"Delete", "onDelete"}};

// Passes the length explicitly, so a null byte inside the text does not cut it short; the bytes
// are decoded as UTF-8.
QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// Only takes ownership of the host. The widget pointers stay null and there is no dialog until
// windowDidLoad has run, so the view methods must not be called before that.
WndTLEPropagator::WndTLEPropagator(std::string windowNibName, std::unique_ptr<TLEPropagatorHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

// Members go in reverse order of declaration: the timer first, then the dialog, then the host. The
// dialog was given a raw pointer to the host, so m_pHost has to stay declared before
// m_pDlgTLEPropagator.
WndTLEPropagator::~WndTLEPropagator() = default;

// Builds all the widgets before the dialog, because the dialog works through this window's view
// methods and these use the widget pointers without checking them.
void WndTLEPropagator::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_viewMenuBar = new MyMenuBarView(w);
  auto* layout = AddMenuBarColumn(w, m_viewMenuBar);
  initMenuBar();

  auto* splitter = new QSplitter(Qt::Vertical, w);
  m_tblTLEs = new QTableWidget(0, static_cast<int>(std::size(kTLEColumns)), splitter);
  for (int c = 0; c < static_cast<int>(std::size(kTLEColumns)); ++c) {
    auto* header = new QTableWidgetItem(kTLEColumns[c].second);
    // The header shows the title and carries the column identifier as user data, so code holding a
    // header item can find the field without comparing titles.
    header->setData(Qt::UserRole, QString(kTLEColumns[c].first));
    m_tblTLEs->setHorizontalHeaderItem(c, header);
  }
  m_tblTLEs->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_tblTLEs->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_tblTLEs->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tblTLEs->verticalHeader()->setVisible(false);
  m_tblTLEs->setTextElideMode(Qt::ElideRight);
  m_tblTLEs->horizontalHeader()->setStretchLastSection(true);
  m_txtTLE = new QPlainTextEdit(splitter);
  QFont font("Menlo", 12);
  font.setStyleHint(QFont::Monospace);  // the TLE columns line up where Menlo is missing
  m_txtTLE->setFont(font);
  m_txtTLE->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The indexes of the stretch factors below follow this order: table 0, text 1. Extra height is
  // shared 3 to 1 between them.
  splitter->addWidget(m_tblTLEs);
  splitter->addWidget(m_txtTLE);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  layout->addWidget(splitter, 1);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(8, 4, 8, 8);
  m_comboFilterLabel = new QComboBox(w);
  m_comboFilterLabel->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  m_comboFilterLabel->setMinimumWidth(160);
  m_comboNewLabel = new QComboBox(w);
  m_comboNewLabel->setEditable(true);
  // Typed text is not added to the list on Enter; the entries come from SetNewLabelItems alone.
  m_comboNewLabel->setInsertPolicy(QComboBox::NoInsert);
  m_comboNewLabel->setMinimumWidth(180);
  m_btnAssign = new QPushButton("Assign", w);
  m_btnAdd = new QPushButton("Add", w);
  row->addWidget(new QLabel("Filter:", w));
  row->addWidget(m_comboFilterLabel);
  row->addStretch(1);
  row->addWidget(new QLabel("Label:", w));
  row->addWidget(m_comboNewLabel);
  row->addWidget(m_btnAssign);
  row->addWidget(m_btnAdd);
  layout->addLayout(row);
  w->resize(900, 600);
  setFullClose(true);

  // Connected before Initialize and without a test of m_bFilling, so a change the selection model
  // reports while the dialog fills the table schedules a save just as a user's click does.
  connect(m_tblTLEs->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { tableViewSelectionDidChange(); });

  m_pDlgTLEPropagator = std::make_unique<CTLEPropagatorDlg>(this, m_pHost.get());
  m_pDlgTLEPropagator->SetWnd(this);
  m_bFilling = true;
  // A separate step from construction: ReloadTable reads the rows through m_pDlgTLEPropagator,
  // which is assigned only after the constructor has returned.
  m_pDlgTLEPropagator->Initialize();
  m_bFilling = false;

  initContextMenu();
  // The buttons can outlive the dialog, which doClose destroys, so these handlers test the pointer
  // at each click.
  connect(m_btnAdd, &QPushButton::clicked, this, [this] {
    if (m_pDlgTLEPropagator) m_pDlgTLEPropagator->AddTLE(nullptr);
  });
  connect(m_btnAssign, &QPushButton::clicked, this, [this] {
    if (m_pDlgTLEPropagator) m_pDlgTLEPropagator->AssignLabel();
  });
  // Qt sends activated for a user's choice, even of the entry already shown, and not for
  // setCurrentIndex. The m_bFilling test additionally ignores anything arriving during a fill.
  connect(m_comboFilterLabel, &QComboBox::activated, this, [this] {
    if (m_pDlgTLEPropagator && !m_bFilling) m_pDlgTLEPropagator->OnFilterLabelChanged();
  });
}

void WndTLEPropagator::initMenuBar() {
  MySubmenu* ephemeris = m_viewMenuBar->addSubmenu("Ephemeris");
  ephemeris->addMenuItem("Attach to Dataset", this, "onEphemerisAttachDataset", false, true);
  ephemeris->addMenuItem("Attach to Session Planner", this, "onEphemerisAttachSessionPlanner", false, true);
  ephemeris->addMenuItem("Attach to Satellite Viewer", this, "onEphemerisAttachSatelliteViewer", false, true);
  MySubmenu* step = m_viewMenuBar->addSubmenu("Step Size");
  // Runs parallel to kStepItems and must keep its order and length: title 3, "1 Minute", is paired
  // with onStepSize1Minute. A new step needs an entry in both.
  const char* titles[] = {"Same as Session Planner", "1 Second", "5 Second", "1 Minute", "10 Minute", "60 Minute"};
  for (std::size_t i = 0; i < std::size(kStepItems); ++i) step->addMenuItem(titles[i], this, kStepItems[i].first, false, true);
}

// With ActionsContextMenu Qt builds the menu from the table's own action list, so the order of
// adding is the order shown, and contextActions returns that same list.
void WndTLEPropagator::initContextMenu() {
  m_tblTLEs->setContextMenuPolicy(Qt::ActionsContextMenu);
  for (const auto& [title, action] : kContextItems) {
    auto* item = new QAction(title, m_tblTLEs);
    if (*title == '\0') {
      item->setSeparator(true);
    } else {
      // The lambda keeps its own copy of the name and sends it through performMenuAction, so the
      // context menu and the menu bar share one dispatch.
      const std::string name = action;
      connect(item, &QAction::triggered, this, [this, name] { performMenuAction(name); });
    }
    m_tblTLEs->addAction(item);
  }
}

QList<QAction*> WndTLEPropagator::contextActions() const { return m_tblTLEs->actions(); }

// The attach commands have two names, one for each menu, leading to the same call. A name that
// matches nothing is ignored, and so is everything after doClose has destroyed the dialog.
void WndTLEPropagator::performMenuAction(const std::string& action) {
  CTLEPropagatorDlg* dlg = m_pDlgTLEPropagator.get();
  if (dlg == nullptr) return;
  if (action == "onAttachToDataset" || action == "onEphemerisAttachDataset") dlg->AttachSelectedToDataset();
  if (action == "onAttachToSessionPlanner" || action == "onEphemerisAttachSessionPlanner")
    dlg->AttachSelectedToSessionPlanner();
  if (action == "onAttachToSatelliteViewer" || action == "onEphemerisAttachSatelliteViewer")
    dlg->SendSelectedToSatelliteViewer();
  if (action == "onShowUpcomingPositions") dlg->ShowUpcomingPositions();
  if (action == "onEnableArtSatMatch") dlg->SetArtSatMatch(true);
  if (action == "onDisableArtSatMatch") dlg->SetArtSatMatch(false);
  if (action == "onShowTLEText") dlg->ShowTLEText();
  if (action == "onRefreshTLE") dlg->RefreshSelectedTLEs();
  if (action == "onDelete") dlg->DeleteSelected();
  // Uses the table the menu was built from, so a step added there is dispatched without another
  // branch here; "onStepSize1Minute" passes k1Minute as its integer value.
  for (const auto& [name, choice] : kStepItems)
    if (action == name) dlg->SetStepSize(static_cast<int32_t>(choice));
}

// From here on getDlgTLEPropagator returns null and the handlers that test the dialog do nothing.
// Stopping the timer drops a pending save, whose callback would otherwise refer to this window.
void WndTLEPropagator::doClose() {
  m_pDlgTLEPropagator.reset();
  m_timerSave.Stop();
  MyWindowController::doClose();
}

// Starting the timer again on each change merges a burst into one save: changes at 0.0 s and 0.3 s
// lead to a single save at about 0.8 s.
void WndTLEPropagator::tableViewSelectionDidChange() {
  m_timerSave.Start(kSelectionSaveDelay, false, [this] { onSaveSelection(); });
}

void WndTLEPropagator::onSaveSelection() {
  if (m_pDlgTLEPropagator) m_pDlgTLEPropagator->SaveSelection();
}

// Needs a live dialog, as the pointer is not tested. Table row r shows Rows()[r], and SelectedRows
// and SelectRows rely on that match, so sorting the table itself would break it.
void WndTLEPropagator::ReloadTable() {
  const std::vector<TLEPropagatorRow>& rows = m_pDlgTLEPropagator->Rows();
  // Removes the cells but keeps the header items, which are set once in windowDidLoad.
  m_tblTLEs->clearContents();
  m_tblTLEs->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < static_cast<int>(std::size(kTLEColumns)); ++c) {
      // A field without text still gets an item, so each cell exists; ScrollToLastRow depends on
      // the one in column 0.
      const std::optional<std::string> text = TLEPropagatorCellText(rows[static_cast<std::size_t>(r)], kTLEColumns[c].first);
      auto* cell = new QTableWidgetItem(text ? Utf8(*text) : QString());
      cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      m_tblTLEs->setItem(r, c, cell);
    }
  }
}

std::vector<int> WndTLEPropagator::SelectedRows() const { return SelectedListRows(m_tblTLEs); }

void WndTLEPropagator::SelectRows(const std::vector<int>& rows) { SelectListRows(m_tblTLEs, rows); }

// An empty table has no last row; the test avoids asking for row -1.
void WndTLEPropagator::ScrollToLastRow() {
  if (m_tblTLEs->rowCount() > 0) m_tblTLEs->scrollToItem(m_tblTLEs->item(m_tblTLEs->rowCount() - 1, 0));
}

std::string WndTLEPropagator::GetTLEText() const { return m_txtTLE->toPlainText().toStdString(); }

void WndTLEPropagator::SetTLEText(const std::string& text) { m_txtTLE->setPlainText(Utf8(text)); }

// For an editable box this is the text in the edit field, which need not be one of the listed
// labels.
std::string WndTLEPropagator::GetNewLabelText() const { return m_comboNewLabel->currentText().toStdString(); }

void WndTLEPropagator::SetFilterLabelItems(const std::vector<std::string>& titles, int selected) {
  // The previous value is put back at the end instead of false. During Initialize the flag is
  // already true and must remain so after this call; at other times it returns to false.
  const bool filling = std::exchange(m_bFilling, true);
  m_comboFilterLabel->clear();
  for (const std::string& title : titles) m_comboFilterLabel->addItem(Utf8(title));
  m_comboFilterLabel->setCurrentIndex(selected);
  m_bFilling = filling;
}

// The position in the titles last given to SetFilterLabelItems, or -1 when no entry is chosen.
int WndTLEPropagator::GetFilterLabelIndex() const { return m_comboFilterLabel->currentIndex(); }

std::string WndTLEPropagator::GetFilterLabelTitle() const { return m_comboFilterLabel->currentText().toStdString(); }

void WndTLEPropagator::SetNewLabelItems(const std::vector<std::string>& labels, int selected) {
  const bool filling = std::exchange(m_bFilling, true);
  m_comboNewLabel->clear();
  for (const std::string& label : labels) m_comboNewLabel->addItem(Utf8(label));
  m_comboNewLabel->setCurrentIndex(selected);
  // Must follow setCurrentIndex, which copies the chosen label into the edit field. The field
  // starts blank, so GetNewLabelText is empty until the user types or picks something.
  m_comboNewLabel->setEditText(QString());
  m_bFilling = filling;
}

// Visits every step item, so the old tick is cleared as the new one is set; a value outside the
// table leaves them all unticked.
void WndTLEPropagator::UpdateStepMenu(int32_t choice) {
  for (const auto& [action, value] : kStepItems)
    m_viewMenuBar->checkMenuItem(action, static_cast<int32_t>(value) == choice);
}
