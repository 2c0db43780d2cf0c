// The FITS header editor window.
#include "image/windows/wnd_fits_header.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <array>

#include "core/windows/list_table.h"

namespace {

// Shows and edits FITS header cards through a CFITSHeaderDlg, which holds the data and the state.
// Control goes both ways: widget signals call the logic, and the logic draws through the Show
// methods this window implements. Buttons and check boxes are registered under action names, by
// which they are later looked up, checked and locked. Refreshing must not echo back into the
// logic, so the tables are filled with their signals blocked and the text fields report typing
// alone. The controls are built before the logic exists, and the Show methods that read the logic
// return early while it is absent.
constexpr std::array<const char*, 2> kHeaderColumns = {"Key", "Value"};
// ShowEntries fills its cells in this order, so a change here needs the same change there.
constexpr std::array<const char*, 4> kEntryColumns = {"File", "Header", "Key", "Value"};
// Item data role that holds an entry's position in GetEntries(), set on the first cell of each
// row.
constexpr int kEntryIndexRole = Qt::UserRole + 1;

// The action is the key that control() looks up; the title is what the user reads.
struct CheckRow {
  const char* action;
  const char* title;
};
// The position in this table is the sort order number itself: it is passed to SetSortOrder and
// compared with the sortOrder setting. Reordering the rows would change what each box does.
constexpr CheckRow kSortChecks[] = {{"onChkSortOriginal", "Original"},
                                    {"onChkSortAlphabetic", "Alphabetic"},
                                    {"onChkSortImportance", "Importance"}};
// Paired by position with kActionOfCheck; both must change together.
constexpr CheckRow kActionChecks[] = {
    {"onChkAdd", "Add"}, {"onChkRename", "Rename"}, {"onChkUpdate", "Update"}, {"onChkDelete", "Delete"}};
// The position is cast to FITSHeaderValueKind, so the rows must follow the order of that
// enumeration's values.
constexpr CheckRow kKindChecks[] = {{"onChkRaw", "Raw"},
                                    {"onChkString", "String"},
                                    {"onChkFloat", "Float"},
                                    {"onChkInteger", "Integer"},
                                    {"onChkBoolean", "Boolean"}};
// Value of each action check box, in the order of kActionChecks.
constexpr FITSHeaderAction kActionOfCheck[] = {FITSHeaderAction::kAdd, FITSHeaderAction::kRename,
                                               FITSHeaderAction::kUpdate, FITSHeaderAction::kDelete};

}  // namespace

// The window takes ownership of the host, which may be null.
WndFITSHeader::WndFITSHeader(std::string windowNibName, std::unique_ptr<FITSHeaderHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndFITSHeader::~WndFITSHeader() = default;

void WndFITSHeader::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle("FITS Header");
  window()->setFrameAutosaveName("autosave_wnd_fits_header");
  buildControls();
  // Without a host, or with a host that has no list, the logic works on the empty member list.
  // That member is declared before the logic pointer and so is destroyed after it.
  CImageManagerDlg* list = m_pHost ? m_pHost->GetImageList() : nullptr;
  m_pDlgFITSHeader = std::make_unique<CFITSHeaderDlg>(list ? *list : m_emptyList);
  m_pDlgFITSHeader->SetWnd(this);
  // The view is attached before OnInitDialog so that the logic can already draw while it starts
  // up.
  m_pDlgFITSHeader->AttachView(this);
  m_pDlgFITSHeader->OnInitDialog();
}

void WndFITSHeader::doClose() {
  // Once this is null, pushInputs and the Show methods that read the logic do nothing.
  m_pDlgFITSHeader.reset();
  MyWindowController::doClose();
}

// Stores the action pointer without copying the text, so it must outlive the window; the callers
// pass string literals. The button is returned so that creating, registering and connecting it fit
// in one expression.
QAbstractButton* WndFITSHeader::addControl(const char* action, QAbstractButton* button) {
  m_controls.push_back({action, button});
  return button;
}

// Compares the text, not the pointers. ShowFields uses the result without a null test, so each
// action in the three check tables must stay registered by buildControls.
QAbstractButton* WndFITSHeader::control(const std::string& action) const {
  for (const NamedControl& c : m_controls) {
    if (action == c.action) return c.button;
  }
  return nullptr;
}

// The widgets get the window as parent, which deletes them; the QPointer members then turn null.
// The lambdas read m_pDlgFITSHeader when they run, not when they are connected, which is why this
// can come before the logic is created.
void WndFITSHeader::buildControls() {
  MyWindow* w = window();
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(11);
  auto* layout = new QVBoxLayout(w);

  auto* stepping = new QGridLayout;
  m_txtCurFile = new QLabel(w);
  m_txtCurHeader = new QLabel(w);
  const auto addStep = [&](const char* action, const char* title, int row, int column) {
    auto* button = addControl(action, new QPushButton(title, w));
    stepping->addWidget(button, row, column);
    return button;
  };
  connect(addStep("onPrevFile", "<", 0, 0), &QAbstractButton::clicked, this, [this] { m_pDlgFITSHeader->PrevFile(); });
  stepping->addWidget(m_txtCurFile, 0, 1);
  connect(addStep("onNextFile", ">", 0, 2), &QAbstractButton::clicked, this, [this] { m_pDlgFITSHeader->NextFile(); });
  connect(addStep("onPrevHeader", "<", 1, 0), &QAbstractButton::clicked, this,
          [this] { m_pDlgFITSHeader->PrevHeader(); });
  stepping->addWidget(m_txtCurHeader, 1, 1);
  connect(addStep("onNextHeader", ">", 1, 2), &QAbstractButton::clicked, this,
          [this] { m_pDlgFITSHeader->NextHeader(); });
  stepping->setColumnStretch(1, 1);
  layout->addLayout(stepping);

  auto* sortRow = new QHBoxLayout;
  sortRow->addWidget(new QLabel("Sort:", w));
  for (int i = 0; i < 3; ++i) {
    auto* check = addControl(kSortChecks[i].action, new QCheckBox(kSortChecks[i].title, w));
    // i is captured by value, so each box keeps its own number. The clicked signal comes from the
    // user, not from setChecked, so ShowFields can set the boxes without calling back here.
    connect(check, &QAbstractButton::clicked, this, [this, i] { m_pDlgFITSHeader->SetSortOrder(i); });
    sortRow->addWidget(check);
  }
  sortRow->addStretch(1);
  layout->addLayout(sortRow);

  m_tableHeader = new QTableWidget(w);
  SetUpListTable(m_tableHeader, kHeaderColumns);
  m_tableHeader->setFont(font);
  m_tableHeader->setContextMenuPolicy(Qt::CustomContextMenu);
  m_headerMenu = new QMenu(m_tableHeader);
  m_headerMenu->addAction("Delete", this, [this] { onDeleteHeaderItem(); });
  connect(m_tableHeader, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    const int row = m_tableHeader->rowAt(pos.y());
    // rowAt gives -1 below the last row, where there is nothing to delete.
    if (row < 0) return;
    // A right click inside a selection keeps it, so Delete can act on several rows; a click
    // elsewhere selects that row first.
    if (!m_tableHeader->item(row, 0)->isSelected()) m_tableHeader->selectRow(row);
    // The position is in viewport coordinates; mapping it from the table itself would shift the
    // menu by the height of the column header.
    m_headerMenu->popup(m_tableHeader->viewport()->mapToGlobal(pos));
  });
  connect(m_tableHeader, &QTableWidget::itemSelectionChanged, this,
          [this] { m_pDlgFITSHeader->OnHeaderSelectionChanged(SelectedListRows(m_tableHeader)); });
  connect(m_tableHeader->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    // Sorting is left to the logic, which gets the column's name, so the table rows keep matching
    // the order of GetItems().
    if (section >= 0 && section < static_cast<int>(kHeaderColumns.size()))
      m_pDlgFITSHeader->SortByColumn(kHeaderColumns[static_cast<size_t>(section)]);
  });
  layout->addWidget(m_tableHeader, 3);

  auto* keywordRow = new QHBoxLayout;
  keywordRow->addWidget(new QLabel("Keyword:", w));
  m_txtCurKeyword = new QLineEdit(w);
  keywordRow->addWidget(m_txtCurKeyword, 1);
  connect(addControl("onRefresh", new QPushButton("Refresh", w)), &QAbstractButton::clicked, this,
          [this] { m_pDlgFITSHeader->OnRefresh(m_txtCurKeyword->text().toStdString()); });
  keywordRow->addWidget(control("onRefresh"));
  layout->addLayout(keywordRow);

  m_tableEntries = new QTableWidget(w);
  SetUpListTable(m_tableEntries, kEntryColumns);
  m_tableEntries->setFont(font);
  // Here the table sorts itself, so a row number no longer tells which entry it shows;
  // selectedEntries translates.
  m_tableEntries->setSortingEnabled(true);
  connect(m_tableEntries, &QTableWidget::itemSelectionChanged, this,
          [this] { m_pDlgFITSHeader->OnEntrySelectionChanged(selectedEntries()); });
  layout->addWidget(m_tableEntries, 2);

  auto* edit = new QGridLayout;
  m_txtKeyword = new QLineEdit(w);
  m_txtNewValue = new QLineEdit(w);
  m_txtComment = new QLineEdit(w);
  // textEdited reports typing and not setText, so the texts ShowFields writes do not come back as
  // input.
  for (QLineEdit* field : {m_txtKeyword.data(), m_txtNewValue.data(), m_txtComment.data()})
    connect(field, &QLineEdit::textEdited, this, [this] { pushInputs(); });
  edit->addWidget(new QLabel("Keyword:", w), 0, 0);
  // Spans columns 1 to 5, the ones the five value kind boxes take up below.
  edit->addWidget(m_txtKeyword, 0, 1, 1, 5);
  for (int i = 0; i < 4; ++i) {
    auto* check = addControl(kActionChecks[i].action, new QCheckBox(kActionChecks[i].title, w));
    const FITSHeaderAction action = kActionOfCheck[i];
    connect(check, &QAbstractButton::clicked, this, [this, action] { m_pDlgFITSHeader->SetAction(action); });
    edit->addWidget(check, 1, 1 + i);
  }
  for (int i = 0; i < 5; ++i) {
    auto* check = addControl(kKindChecks[i].action, new QCheckBox(kKindChecks[i].title, w));
    connect(check, &QAbstractButton::clicked, this,
            [this, i] { m_pDlgFITSHeader->SetValueKind(static_cast<FITSHeaderValueKind>(i)); });
    edit->addWidget(check, 2, 1 + i);
  }
  edit->addWidget(new QLabel("Value:", w), 3, 0);
  edit->addWidget(m_txtNewValue, 3, 1, 1, 5);
  edit->addWidget(new QLabel("Comment:", w), 4, 0);
  edit->addWidget(m_txtComment, 4, 1, 1, 5);
  layout->addLayout(edit);

  auto* applyRow = new QHBoxLayout;
  m_txtStatus = new QLabel(w);
  applyRow->addWidget(m_txtStatus, 1);
  connect(addControl("onApplyToSelected", new QPushButton("Apply to Selected", w)), &QAbstractButton::clicked, this,
          [this] { m_pDlgFITSHeader->ApplyToSelected(selectedEntries()); });
  connect(addControl("onApplyToAll", new QPushButton("Apply to All", w)), &QAbstractButton::clicked, this,
          [this] { m_pDlgFITSHeader->ApplyToAll(); });
  applyRow->addWidget(control("onApplyToSelected"));
  applyRow->addWidget(control("onApplyToAll"));
  layout->addLayout(applyRow);
  w->resize(720, 760);
}

// All three texts are sent whichever field was edited, so the logic gets them as one consistent
// set.
void WndFITSHeader::pushInputs() {
  if (!m_pDlgFITSHeader) return;
  m_pDlgFITSHeader->SetInputs(m_txtKeyword->text().toStdString(), m_txtNewValue->text().toStdString(),
                              m_txtComment->text().toStdString());
}

std::vector<int> WndFITSHeader::selectedEntries() const {
  std::vector<int> rows;
  for (int row : SelectedListRows(m_tableEntries)) {
    // If sorting has put entry 5 on row 0, selecting row 0 gives 5. A row without a first cell is
    // skipped.
    if (const QTableWidgetItem* item = m_tableEntries->item(row, 0)) rows.push_back(item->data(kEntryIndexRole).toInt());
  }
  return rows;
}

void WndFITSHeader::ShowHeaderTable() {
  if (!m_pDlgFITSHeader || !m_tableHeader) return;
  // Without the block, clearing and refilling could report selection changes to the logic in the
  // middle of its own update. The block ends with the function.
  const QSignalBlocker block(m_tableHeader);
  const auto& items = m_pDlgFITSHeader->GetItems();
  m_tableHeader->clearContents();
  m_tableHeader->setRowCount(static_cast<int>(items.size()));
  for (size_t i = 0; i < items.size(); ++i) {
    const std::array<std::string, 2> cells = {items[i].keyword, items[i].shownValue};
    SetListRow(m_tableHeader, static_cast<int>(i), cells);
  }
}

void WndFITSHeader::ShowEntries() {
  if (!m_pDlgFITSHeader || !m_tableEntries) return;
  const QSignalBlocker block(m_tableEntries);
  const auto& entries = m_pDlgFITSHeader->GetEntries();
  // With sorting on, setting a cell in the sort column can move the row at once, and the remaining
  // cells of entry i would land in another row.
  m_tableEntries->setSortingEnabled(false);
  m_tableEntries->clearContents();
  m_tableEntries->setRowCount(static_cast<int>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    const FITS_HDR_ENTRY& e = entries[i];
    const std::array<std::string, 4> cells = {e.fileText, e.hduText, e.keyword, e.value};
    SetListRow(m_tableEntries, static_cast<int>(i), cells);
    // Must follow SetListRow, which fills the cell. The number is stored in the item and so
    // travels with it when the table is sorted.
    m_tableEntries->item(static_cast<int>(i), 0)->setData(kEntryIndexRole, static_cast<int>(i));
  }
  // Turning sorting on again also sorts the new rows by the column chosen at the time.
  m_tableEntries->setSortingEnabled(true);
}

void WndFITSHeader::ShowFields() {
  // The controls are made together, so one field stands for all of them in this test.
  if (!m_pDlgFITSHeader || !m_txtKeyword) return;
  const FITS_HEADER_TEXTS& t = m_pDlgFITSHeader->GetTexts();
  m_txtCurFile->setText(QString::fromStdString(t.curFile));
  m_txtCurHeader->setText(QString::fromStdString(t.curHeader));
  m_txtCurKeyword->setText(QString::fromStdString(t.curKeyword));
  m_txtKeyword->setText(QString::fromStdString(t.keyword));
  m_txtNewValue->setText(QString::fromStdString(t.newValue));
  m_txtComment->setText(QString::fromStdString(t.comment));
  m_txtStatus->setText(QString::fromStdString(t.status));
  m_txtComment->setEnabled(t.commentEnabled && !m_pDlgFITSHeader->IsBusy());
  const int order = m_pDlgFITSHeader->GetSettings().sortOrder;
  // The boxes behave as a radio group because each is set from one value: order 1 checks
  // Alphabetic and clears the other two.
  for (int i = 0; i < 3; ++i) control(kSortChecks[i].action)->setChecked(i == order);
  for (int i = 0; i < 4; ++i)
    control(kActionChecks[i].action)->setChecked(kActionOfCheck[i] == m_pDlgFITSHeader->GetAction());
  for (int i = 0; i < 5; ++i)
    control(kKindChecks[i].action)->setChecked(static_cast<int>(m_pDlgFITSHeader->GetValueKind()) == i);
}

void WndFITSHeader::ShowLocked(bool locked) {
  if (!m_txtKeyword) return;
  window()->setWindowTitle(locked ? "FITS Header -- Saving..." : "FITS Header");
  // The two tables are not registered here and stay enabled, so the cards can still be read and
  // scrolled while saving.
  for (const NamedControl& c : m_controls) {
    if (c.button) c.button->setEnabled(!locked);
  }
  for (QLineEdit* field : {m_txtCurKeyword.data(), m_txtKeyword.data(), m_txtNewValue.data(), m_txtComment.data()})
    field->setEnabled(!locked);
  // Must come after the loop, which has just enabled the comment field along with the others; on
  // unlocking, the logic may still want it off.
  if (!locked && m_pDlgFITSHeader) m_txtComment->setEnabled(m_pDlgFITSHeader->GetTexts().commentEnabled);
}

void WndFITSHeader::onDeleteHeaderItem() {
  // Row numbers serve as card positions here, since ShowHeaderTable puts items[i] on row i.
  if (m_pDlgFITSHeader) m_pDlgFITSHeader->DeleteSelectedCards(SelectedListRows(m_tableHeader));
}
