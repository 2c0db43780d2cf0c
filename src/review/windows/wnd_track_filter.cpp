// The track filter window.
#include "review/windows/wnd_track_filter.h"

#include "core/windows/my_window.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <array>
#include <cstdio>

#include "core/window_catalog.h"
#include "core/windows/list_table.h"

namespace {

// Builds the track filter window and moves data between its widgets and the CTrackFilterDlg logic,
// which holds the filters, the current filter and the criterion being edited. User actions go to
// the logic first, and the tables are then refilled from its rows. Refilling ends in
// selectCurrentFilterRow, which leads through filterSelectionChanged to the criteria table and the
// enabling of the editor. m_filling mutes the selection handlers while code, not the user, changes
// a table. The logic exists from windowDidLoad to doClose, so the handlers that a signal can reach
// test m_pDlg before using it.
constexpr std::array<const char*, 4> kFilterColumns = {"Num", "Label", "Created", "Criteria"};
constexpr std::array<const char*, 5> kCriteriaColumns = {"Num", "Type", "Attr", "Min", "Max"};

// Makes the table hold exactly the given rows: the old selection is dropped first, so that it
// cannot carry over to different data at the same index, and an empty list leaves no rows. Callers
// set m_filling around it because clearing the selection can emit itemSelectionChanged.
void FillTable(QTableWidget* table, const std::vector<std::vector<std::string>>& rows) {
  table->clearSelection();
  table->setRowCount(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) SetListRow(table, static_cast<int>(i), rows[i]);
}

// Writes six decimals whatever the value, so 2.5 becomes "2.500000". snprintf never writes past
// the buffer: at most 63 characters and the terminator are kept.
QString FixedText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  return QString::fromLatin1(text);
}

}  // namespace

WndTrackFilter::WndTrackFilter(std::string windowNibName, std::unique_ptr<TrackFilterHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndTrackFilter::~WndTrackFilter() = default;

void WndTrackFilter::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_track_filter");
  // The logic receives a plain pointer to the host, which this window goes on owning.
  m_pDlg = std::make_unique<CTrackFilterDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);

  auto* layout = new QVBoxLayout(w);
  m_tableFilter = new QTableWidget(w);
  SetUpListTable(m_tableFilter, kFilterColumns);
  layout->addWidget(m_tableFilter);
  auto* filterRow = new QHBoxLayout;
  m_txtFilterLabel = new QLineEdit(w);
  m_btnAddFilter = new QPushButton("Add Filter", w);
  m_btnRemoveFilters = new QPushButton("Remove Filters", w);
  filterRow->addWidget(new QLabel("Label", w));
  filterRow->addWidget(m_txtFilterLabel, 1);
  filterRow->addWidget(m_btnAddFilter);
  filterRow->addWidget(m_btnRemoveFilters);
  layout->addLayout(filterRow);

  m_tableCriteria = new QTableWidget(w);
  SetUpListTable(m_tableCriteria, kCriteriaColumns);
  layout->addWidget(m_tableCriteria);
  auto* editor = new QGridLayout;
  m_comboFilter = new QComboBox(w);
  // The position in the list is the stored value: Exclude is 0 and Include is 1, passed to
  // SetEditType and restored with setCurrentIndex. Reordering the entries of this or the other
  // combo boxes would change the meaning of the indices the logic holds.
  m_comboFilter->addItems({"Exclude", "Include"});
  m_comboAttribute = new QComboBox(w);
  m_comboAttribute->addItems({"Speed", "PA", "X", "Y", "Confidence"});
  m_comboMin = new QComboBox(w);
  m_comboMax = new QComboBox(w);
  // Both confidence bounds share one scale of indices, from None at 0 to High at 3.
  for (QComboBox* combo : {m_comboMin.data(), m_comboMax.data()}) combo->addItems({"None", "Low", "Medium", "High"});
  m_txtMin = new QLineEdit(w);
  m_txtMax = new QLineEdit(w);
  m_btnAdd = new QPushButton("Add", w);
  m_btnRemove = new QPushButton("Remove", w);
  editor->addWidget(m_comboFilter, 0, 0);
  editor->addWidget(m_comboAttribute, 0, 1);
  editor->addWidget(new QLabel("Min", w), 0, 2);
  editor->addWidget(m_txtMin, 0, 3);
  editor->addWidget(m_comboMin, 0, 4);
  editor->addWidget(new QLabel("Max", w), 0, 5);
  editor->addWidget(m_txtMax, 0, 6);
  editor->addWidget(m_comboMax, 0, 7);
  editor->addWidget(m_btnAdd, 1, 6);
  editor->addWidget(m_btnRemove, 1, 7);
  layout->addLayout(editor);

  auto* buttons = new QHBoxLayout;
  m_btnApplySelected = new QPushButton("Apply Selected", w);
  m_btnNoFilter = new QPushButton("No Filter", w);
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnOK = new QPushButton("OK", w);
  buttons->addWidget(m_btnApplySelected);
  buttons->addWidget(m_btnNoFilter);
  buttons->addStretch(1);
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnOK);
  layout->addLayout(buttons);

  // OnLoad has to run before the edit state is read. The widgets take that state before any signal
  // is connected, so setting them does not send the same values back to the logic as user edits.
  m_pDlg->OnLoad();
  const TRACK_FILTER_CRITERION& edit = m_pDlg->State().edit;
  m_comboFilter->setCurrentIndex(edit.type);
  m_comboAttribute->setCurrentIndex(edit.attribute);
  m_comboMin->setCurrentIndex(edit.confidenceMin);
  m_comboMax->setCurrentIndex(edit.confidenceMax);
  m_txtMin->setText(FixedText(edit.min));
  m_txtMax->setText(FixedText(edit.max));

  connect(m_btnAddFilter, &QPushButton::clicked, this, [this] { onAddFilter(); });
  connect(m_btnRemoveFilters, &QPushButton::clicked, this, [this] { onRemoveFilter(); });
  connect(m_btnAdd, &QPushButton::clicked, this, [this] { onAddCriteria(); });
  connect(m_btnRemove, &QPushButton::clicked, this, [this] { onRemove(); });
  connect(m_btnApplySelected, &QPushButton::clicked, this, [this] { onApplySelected(); });
  connect(m_btnNoFilter, &QPushButton::clicked, this, [this] { onNoFilter(); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { requestClose(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
  connect(m_comboFilter, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (m_pDlg) m_pDlg->SetEditType(i);
  });
  // The attribute decides which kind of bound applies, so this change, unlike those of the other
  // combo boxes, also recomputes the enabling.
  connect(m_comboAttribute, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!m_pDlg) return;
    m_pDlg->SetEditAttribute(i);
    updateEditorEnabling();
  });
  connect(m_comboMin, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (m_pDlg) m_pDlg->SetEditConfidenceMin(i);
  });
  connect(m_comboMax, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (m_pDlg) m_pDlg->SetEditConfidenceMax(i);
  });
  connect(m_tableFilter, &QTableWidget::itemSelectionChanged, this, [this] { filterSelectionChanged(); });
  connect(m_tableCriteria, &QTableWidget::itemSelectionChanged, this, [this] { criteriaSelectionChanged(); });
  // Key presses reach the tables, not this controller, so the filter is what lets eventFilter see
  // Delete and Backspace first.
  m_tableFilter->installEventFilter(this);
  m_tableCriteria->installEventFilter(this);

  // The first fill comes after the connections and the creation of every button, since selecting
  // the current row enables or disables several of them.
  fillFilterTable();
  selectCurrentFilterRow();
}

// The logic goes before the base class closes the window, so a signal emitted during closing finds
// m_pDlg null and is ignored.
void WndTrackFilter::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndTrackFilter::fillFilterTable() {
  m_filling = true;
  FillTable(m_tableFilter, m_pDlg->FilterRows());
  m_filling = false;
}

void WndTrackFilter::fillCriteriaTable() {
  m_filling = true;
  FillTable(m_tableCriteria, m_pDlg->CriteriaRows());
  m_filling = false;
  // The refill dropped the selection while criteriaSelectionChanged was muted, so the button must
  // be disabled here or it would stay enabled with no criterion selected.
  m_btnRemove->setEnabled(false);
}

// Selects the current filter's row (or none), which shows its criteria and sets the enabling.
void WndTrackFilter::selectCurrentFilterRow() {
  const int current = m_pDlg->State().current;
  m_filling = true;
  // Clearing and selecting may each emit a signal. Both are muted and the handler is called once
  // afterwards, which also covers the case where the selection ends up unchanged and Qt emits
  // nothing.
  m_tableFilter->clearSelection();
  if (m_pDlg->CurrentFilter() != nullptr) m_tableFilter->selectRow(current);
  m_filling = false;
  filterSelectionChanged();
}

// Passes the selected rows to the logic before anything is redrawn, because both the criteria rows
// and the enabling depend on the current filter that the logic then reports.
void WndTrackFilter::filterSelectionChanged() {
  if (m_filling || !m_pDlg) return;
  m_pDlg->SelectFilters(SelectedListRows(m_tableFilter));
  fillCriteriaTable();
  updateEditorEnabling();
}

void WndTrackFilter::criteriaSelectionChanged() {
  if (m_filling || !m_pDlg) return;
  // SelectCriteria's result decides whether Remove is available, so the rule stays in the logic.
  m_btnRemove->setEnabled(m_pDlg->SelectCriteria(SelectedListRows(m_tableCriteria)));
}

// Without a current filter everything set here is disabled. With one, the text fields and the
// combo boxes for the bounds exclude each other: a numeric attribute enables m_txtMin and
// m_txtMax, any other enables m_comboMin and m_comboMax. The function does not test m_pDlg, so
// callers must.
void WndTrackFilter::updateEditorEnabling() {
  const bool current = m_pDlg->CurrentFilter() != nullptr;
  const bool numeric = CTrackFilterDlg::IsNumericAttribute(m_pDlg->State().edit.attribute);
  m_btnAdd->setEnabled(current);
  m_comboFilter->setEnabled(current);
  m_comboAttribute->setEnabled(current);
  m_txtMin->setEnabled(current && numeric);
  m_txtMax->setEnabled(current && numeric);
  m_comboMin->setEnabled(current && !numeric);
  m_comboMax->setEnabled(current && !numeric);
  m_btnRemoveFilters->setEnabled(current);
  m_btnApplySelected->setEnabled(current);
}

void WndTrackFilter::onAddFilter() {
  if (!m_pDlg) return;
  // The creation time is passed in as whole seconds since the Unix epoch. When the logic refuses
  // the filter, the tables and the typed label stay as they are, so the user can correct the text.
  if (!m_pDlg->OnAddFilter(m_txtFilterLabel->text().toStdString(), QDateTime::currentSecsSinceEpoch())) return;
  fillFilterTable();
  selectCurrentFilterRow();
  m_txtFilterLabel->clear();
}

void WndTrackFilter::onRemoveFilter() {
  if (!m_pDlg) return;
  m_pDlg->OnRemoveFilters();
  fillFilterTable();
  selectCurrentFilterRow();
}

void WndTrackFilter::onAddCriteria() {
  // Only the two texts are passed, since the type, attribute and confidence choices reached the
  // logic when their combo boxes changed. A refusal leaves the tables untouched.
  if (!m_pDlg || !m_pDlg->OnAddCriteria(m_txtMin->text().toStdString(), m_txtMax->text().toStdString())) return;
  fillCriteriaTable();
  fillFilterTable();
  selectCurrentFilterRow();
}

void WndTrackFilter::onRemove() {
  if (!m_pDlg) return;
  m_pDlg->OnRemoveCriteria();
  // The filter table is refilled too, as its rows have a Criteria column; selecting the current
  // row then refills the criteria table.
  fillFilterTable();
  selectCurrentFilterRow();
}

void WndTrackFilter::onApplySelected() {
  if (m_pDlg) m_pDlg->OnApplySelected();
}

void WndTrackFilter::onNoFilter() {
  if (m_pDlg) m_pDlg->OnNoFilter();
}

// Only ever sets the flag to true and otherwise leaves it alone, so the caller must initialise it
// to false.
void WndTrackFilter::shouldRespondToDelete(bool* respond) {
  if (!m_pDlg) return;
  if ((IsFirstResponder(m_tableFilter) && !SelectedListRows(m_tableFilter).empty()) ||
      (IsFirstResponder(m_tableCriteria) && !SelectedListRows(m_tableCriteria).empty())) {
    *respond = true;
  }
}

// Tests focus and selection again, because eventFilter calls it directly without asking
// shouldRespondToDelete. The focused table decides whether filters or criteria are removed.
void WndTrackFilter::handleDelete() {
  if (!m_pDlg) return;
  if (IsFirstResponder(m_tableFilter) && !SelectedListRows(m_tableFilter).empty()) {
    onRemoveFilter();
  } else if (IsFirstResponder(m_tableCriteria) && !SelectedListRows(m_tableCriteria).empty()) {
    onRemove();
  }
}

bool WndTrackFilter::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == m_tableFilter || watched == m_tableCriteria) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
      handleDelete();
      // Both keys are consumed even when nothing was selected, so the table never handles them
      // itself.
      return true;
    }
  }
  return MyWindowController::eventFilter(watched, event);
}
