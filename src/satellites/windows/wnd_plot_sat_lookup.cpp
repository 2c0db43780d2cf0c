// The satellite lookup window.
#include "core/windows/list_table.h"
#include "satellites/windows/wnd_plot_sat_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <iterator>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_window.h"
#include "ui/windows/my_table_view.h"

namespace {

// Columns: identifier (the row text it shows) and title.
constexpr std::pair<const char*, const char*> kLookupColumns[] = {
    {"Num", "#"}, {"Mode", "Mode"}, {"Parameter", "Parameter"}, {"Operator", "Operator"}, {"Value", "Value"}};

// Passes the length explicitly, so text with a zero byte inside it is not cut short.
QString LookupUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Maps a column identifier from kLookupColumns to the matching field. The pointer refers into the
// given row, so it must not outlive it; an unknown identifier gives null, which ReloadTable shows
// as an empty cell.
const std::string* LookupColumnText(const LookupFilterRowTexts& row, std::string_view column) {
  if (column == "Num") return &row.num;
  if (column == "Mode") return &row.mode;
  if (column == "Parameter") return &row.parameter;
  if (column == "Operator") return &row.oper;
  if (column == "Value") return &row.value;
  return nullptr;
}

// Replaces the whole list. Adding the first item to an empty combo selects it, so the wanted index
// is set last; -1 leaves nothing selected.
void FillCombo(QComboBox* combo, const std::vector<std::string>& titles, int selected) {
  combo->clear();
  for (const std::string& title : titles) combo->addItem(LookupUtf8(title));
  combo->setCurrentIndex(selected);
}

}  // namespace

// Keeps the host for the logic, which windowDidLoad creates once the controls are there.
WndPlotSatLookup::WndPlotSatLookup(std::string windowNibName, std::unique_ptr<PlotSatLookupHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndPlotSatLookup::~WndPlotSatLookup() = default;

void WndPlotSatLookup::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_plot_sat_lookup");
  auto* layout = new QVBoxLayout(w);

  // Starts with no rows; ReloadTable sets the count from the logic's filter rows.
  m_tblFilter = new QTableWidget(0, static_cast<int>(std::size(kLookupColumns)), w);
  for (int c = 0; c < static_cast<int>(std::size(kLookupColumns)); ++c) {
    auto* header = new QTableWidgetItem(kLookupColumns[c].second);
    header->setData(Qt::UserRole, QString(kLookupColumns[c].first));
    m_tblFilter->setHorizontalHeaderItem(c, header);
  }
  // Whole rows are selected because Move Up, Move Down and Delete work on row numbers, not on
  // single cells.
  m_tblFilter->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_tblFilter->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_tblFilter->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tblFilter->verticalHeader()->setVisible(false);
  m_tblFilter->setTextElideMode(Qt::ElideRight);
  m_tblFilter->setWordWrap(false);
  m_tblFilter->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(m_tblFilter, 1);

  // Made without a parent; addLayout below hands it to the window's layout, which then owns it.
  auto* editRow = new QHBoxLayout;
  m_btnMoveUp = new QPushButton("Move Up", w);
  m_btnMoveDown = new QPushButton("Move Down", w);
  m_btnDelete = new QPushButton("Delete", w);
  m_btnResetFilters = new QPushButton("Reset", w);
  for (QPushButton* b : {m_btnMoveUp, m_btnMoveDown, m_btnDelete, m_btnResetFilters}) editRow->addWidget(b);
  editRow->addStretch(1);
  m_btnLogicalGroupOpen = new QPushButton("(", w);
  m_btnLogicalGroupClose = new QPushButton(")", w);
  m_btnLogicalAnd = new QPushButton("AND", w);
  m_btnLogicalOr = new QPushButton("OR", w);
  for (QPushButton* b : {m_btnLogicalGroupOpen, m_btnLogicalGroupClose, m_btnLogicalAnd, m_btnLogicalOr})
    editRow->addWidget(b);
  layout->addLayout(editRow);

  auto* basic = new QGroupBox("Basic", w);
  auto* basicRow = new QHBoxLayout(basic);
  m_comboOperBasic = new QComboBox(basic);
  m_comboTypeValue = new QComboBox(basic);
  m_btnAddFilterBasic = new QPushButton("Add", basic);
  basicRow->addWidget(new QLabel("Type", basic));
  basicRow->addWidget(m_comboOperBasic);
  basicRow->addWidget(m_comboTypeValue, 1);
  basicRow->addWidget(m_btnAddFilterBasic);
  layout->addWidget(basic);

  auto* advanced = new QGroupBox("Advanced", w);
  auto* advancedRow = new QHBoxLayout(advanced);
  m_comboParameter = new QComboBox(advanced);
  m_comboOperator = new QComboBox(advanced);
  m_txtValue = new QLineEdit(advanced);
  m_btnAddQuantity = new QPushButton("Add", advanced);
  advancedRow->addWidget(m_comboParameter);
  advancedRow->addWidget(m_comboOperator);
  advancedRow->addWidget(m_txtValue, 1);
  advancedRow->addWidget(m_btnAddQuantity);
  layout->addWidget(advanced);

  auto* slotRow = new QHBoxLayout;
  m_comboFilterSlot = new QComboBox(w);
  m_btnLoad = new QPushButton("Load", w);
  m_btnSave = new QPushButton("Save", w);
  m_chkEnsureVisible = new QCheckBox("Ensure visible", w);
  m_chkHistoricalTLE = new QCheckBox("Historical TLE", w);
  m_btnPerformQuery = new QPushButton("Perform Query", w);
  slotRow->addWidget(new QLabel("Filter slot", w));
  slotRow->addWidget(m_comboFilterSlot);
  slotRow->addWidget(m_btnLoad);
  slotRow->addWidget(m_btnSave);
  slotRow->addWidget(m_chkEnsureVisible);
  slotRow->addWidget(m_chkHistoricalTLE);
  slotRow->addStretch(1);
  slotRow->addWidget(m_btnPerformQuery);
  layout->addLayout(slotRow);
  w->resize(720, 520);

  // All controls exist by now, because the logic calls back into this view, and those methods use
  // the controls without a null test.
  m_pDlgPlotSatLookup = std::make_unique<CPlotSatLookupDlg>(this, m_pHost.get());
  m_pDlgPlotSatLookup->SetWnd(this);
  // Initialize comes before fillControls, which reads the logic's settings and rows. The signals
  // are connected last, so neither step can set off an action.
  m_pDlgPlotSatLookup->Initialize();
  fillControls();
  connectActions();
}

// Brings the controls in line with the logic's settings, then has the logic show its rows and
// flags. Combo selections are stored as list positions, so the order of the name lists must stay
// stable for a stored setting to select the same entry.
void WndPlotSatLookup::fillControls() {
  const bool filling = std::exchange(m_bFilling, true);
  const SETTINGS_PLOT_SAT_LOOKUP& s = m_pDlgPlotSatLookup->Settings();
  const std::vector<std::string>& operators = LookupOperatorNames();
  // The basic combo offers just the first two operators, so its index is also a valid index into
  // the full operator list, which must hold at least two names.
  FillCombo(m_comboOperBasic, {operators[0], operators[1]}, s.basicOperator);
  FillCombo(m_comboTypeValue, LookupTypeNames(), s.type);
  FillCombo(m_comboParameter, LookupParameterNames(), s.parameter);
  FillCombo(m_comboOperator, operators, s.advancedOperator);
  std::vector<std::string> slotTitles;
  // Titles count from 1 but the slot index counts from 0: slot index 0 shows as "1", index 2 as
  // "3". Handlers and GetSlotIndex use the index, not the title.
  for (int i = 1; i <= kLookupFilterSlotCount; ++i) slotTitles.push_back(std::to_string(i));
  FillCombo(m_comboFilterSlot, slotTitles, s.slot);
  m_txtValue->setText(QString::fromUtf8(s.value));
  // False asks for no scrolling to the end, the flag being for rows just added.
  m_pDlgPlotSatLookup->RefreshTable(false);
  m_pDlgPlotSatLookup->ShowFlags();
  // Restores the earlier value, so a caller that was already filling stays guarded.
  m_bFilling = filling;
}

// Connects each control to one method of the logic. Input is read from the controls at the moment
// of the click, so the lambdas capture the window and not any values.
void WndPlotSatLookup::connectActions() {
  // Wraps a button's action in a test for the logic, so a click after doClose does nothing. The
  // action is captured by copy, since this helper is gone once connectActions returns.
  auto on = [this](QPushButton* button, auto action) {
    connect(button, &QPushButton::clicked, this, [this, action] {
      if (m_pDlgPlotSatLookup) action(*m_pDlgPlotSatLookup);
    });
  };
  // Hands over combo positions, -1 for a combo without a selection; turning them into a filter is
  // left to the logic.
  on(m_btnAddFilterBasic, [this](CPlotSatLookupDlg& d) {
    d.OnAddFilterBasic(m_comboOperBasic->currentIndex(), m_comboTypeValue->currentIndex());
  });
  on(m_btnAddQuantity, [this](CPlotSatLookupDlg& d) {
    // The value is passed as typed, in UTF-8; nothing is checked or converted to a number here.
    d.OnAddFilterAdvanced(m_comboParameter->currentIndex(), m_comboOperator->currentIndex(),
                          m_txtValue->text().toStdString());
  });
  on(m_btnLogicalGroupOpen, [](CPlotSatLookupDlg& d) { d.OnLogicalGroupOpen(); });
  on(m_btnLogicalGroupClose, [](CPlotSatLookupDlg& d) { d.OnLogicalGroupClose(); });
  on(m_btnLogicalAnd, [](CPlotSatLookupDlg& d) { d.OnLogicalAnd(); });
  on(m_btnLogicalOr, [](CPlotSatLookupDlg& d) { d.OnLogicalOr(); });
  on(m_btnMoveUp, [this](CPlotSatLookupDlg& d) { d.OnMoveUp(selectedRows()); });
  on(m_btnMoveDown, [this](CPlotSatLookupDlg& d) { d.OnMoveDown(selectedRows()); });
  on(m_btnDelete, [this](CPlotSatLookupDlg& d) { d.OnDelete(selectedRows()); });
  on(m_btnResetFilters, [](CPlotSatLookupDlg& d) { d.OnResetFilters(); });
  // Does the same as picking a slot in the combo, but also works for the slot already shown
  // without opening the list.
  on(m_btnLoad, [this](CPlotSatLookupDlg& d) { d.OnSelectSlot(m_comboFilterSlot->currentIndex()); });
  on(m_btnSave, [this](CPlotSatLookupDlg& d) { d.OnSave(m_comboFilterSlot->currentIndex()); });
  on(m_btnPerformQuery, [](CPlotSatLookupDlg& d) { d.OnPerformQuery(); });
  connect(m_comboFilterSlot, &QComboBox::activated, this, [this](int index) {
    if (m_pDlgPlotSatLookup && !m_bFilling) m_pDlgPlotSatLookup->OnSelectSlot(index);
  });
  // Uses clicked rather than toggled: setChecked in SetFlagChecks does not emit clicked, so
  // showing the flags never calls back into the logic.
  connect(m_chkEnsureVisible, &QCheckBox::clicked, this, [this] {
    if (m_pDlgPlotSatLookup && !m_bFilling) m_pDlgPlotSatLookup->OnChkEnsureVisible();
  });
  connect(m_chkHistoricalTLE, &QCheckBox::clicked, this, [this] {
    if (m_pDlgPlotSatLookup && !m_bFilling) m_pDlgPlotSatLookup->OnChkHistoricalTLE();
  });
}

void WndPlotSatLookup::doClose() {
  // From here on the button, combo and check box handlers find a null pointer and return, while
  // the controls may still exist.
  m_pDlgPlotSatLookup.reset();
  MyWindowController::doClose();
}

// Rebuilds the table from the logic's rows, with table row r showing filter row r, so selected row
// numbers can be used directly as filter positions. It needs the logic to be present.
void WndPlotSatLookup::ReloadTable(bool scrollToEnd) {
  const std::vector<LookupFilterRowTexts>& rows = m_pDlgPlotSatLookup->Rows();
  m_tblFilter->clearContents();
  m_tblFilter->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < static_cast<int>(std::size(kLookupColumns)); ++c) {
      const std::string* text = LookupColumnText(rows[static_cast<size_t>(r)], kLookupColumns[c].first);
      auto* cell = new QTableWidgetItem(text ? LookupUtf8(*text) : QString());
      // Leaves out the editable flag, so the cells can be selected but not changed in place.
      cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      m_tblFilter->setItem(r, c, cell);
    }
  }
  // With 5 rows this scrolls to row 4. The empty case is skipped because there would be no last
  // cell to scroll to.
  if (scrollToEnd && !rows.empty()) m_tblFilter->scrollToItem(m_tblFilter->item(static_cast<int>(rows.size()) - 1, 0));
}

std::vector<int> WndPlotSatLookup::selectedRows() const { return SelectedListRows(m_tblFilter); }

// Takes row numbers of the table as it stands, so after a change of the rows it belongs after
// ReloadTable.
void WndPlotSatLookup::SelectRows(const std::vector<int>& rows) { SelectListRows(m_tblFilter, rows); }

// The position shown in the combo, which may differ from the stored setting until the logic takes
// it over.
int WndPlotSatLookup::GetSlotIndex() const { return m_comboFilterSlot->currentIndex(); }

void WndPlotSatLookup::SetFlagChecks(bool ensureVisible, bool historicalTLE) {
  m_chkEnsureVisible->setChecked(ensureVisible);
  m_chkHistoricalTLE->setChecked(historicalTLE);
}
