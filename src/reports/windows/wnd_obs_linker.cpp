// The observation linker window.
#include "reports/windows/wnd_obs_linker.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/list_table.h"
#include "core/windows/my_window.h"

namespace {

// Presents two folder sets, lets the user edit them and runs the linking, with all decisions left
// to CObsLinkerDlg. Button handlers go through Forward to the logic, with false for set A and true
// for set B, and the logic answers through the ObsLinkerView methods. ReloadFolderTables copies
// the logic's rows and redraws both tables. Remove and Move depend on the selection and on whether
// a run is under way; a short timer shared by both tables gathers selection changes before
// UpdateSelectionButtons looks at them.
constexpr const char* kObsLinkerColumns[] = {"Item", "Directory", "NumObjects"};

}  // namespace

WndObsLinker::WndObsLinker(std::string windowNibName, std::unique_ptr<ObsLinkerHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {
  // One click can raise several selection and click signals. Each restarts the 1 ms timer, so the
  // buttons are updated once, after the selection has settled.
  m_selectionTimer.setSingleShot(true);
  m_selectionTimer.setInterval(1);
  connect(&m_selectionTimer, &QTimer::timeout, this, [this] { UpdateSelectionButtons(); });
}

WndObsLinker::~WndObsLinker() = default;

void WndObsLinker::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName("autosave_wnd_obs_linker");
  // Closing the window ends its logic, which aborts a run and waits for it.
  setFullClose(true);
  // InitControls may call the view methods, so the widgets, the window and the view must all be
  // set up before it.
  m_pDlgObsLinker = std::make_unique<CObsLinkerDlg>(*m_pHost);
  m_pDlgObsLinker->SetWnd(this);
  m_pDlgObsLinker->SetView(this);
  m_pDlgObsLinker->InitControls();
  ReloadFolderTables();
  // Sets the buttons now instead of waiting for the timer started by the reload; a new button is
  // enabled by default, and nothing is selected yet.
  UpdateSelectionButtons();
}

QTableWidget* WndObsLinker::MakeFolderTable() {
  auto* table = new QTableWidget(window());
  SetUpListTable(table, kObsLinkerColumns);
  // Keeps table row k equal to element k of the set, since Remove and Move pass on row numbers.
  table->setSortingEnabled(false);
  // Column 1 is the directory, the longest text, so it takes the spare width.
  table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  connect(table, &QTableWidget::itemSelectionChanged, this, [this] { m_selectionTimer.start(); });
  // Clicking a row that is already selected changes no selection, yet should still refresh the
  // buttons.
  connect(table, &QTableWidget::cellClicked, this, [this] { m_selectionTimer.start(); });
  return table;
}

void WndObsLinker::BuildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  // Builds the table and button row of one set and stores the widgets in the members passed by
  // reference. Both sets come from the same code and differ in title, members and the text of the
  // Move button.
  const auto addSet = [&](const char* title, QPointer<QTableWidget>& table, QPointer<QPushButton>& repo,
                          QPointer<QPushButton>& custom, QPointer<QPushButton>& remove, QPointer<QPushButton>& move,
                          const char* moveTitle) {
    layout->addWidget(new QLabel(title, w));
    table = MakeFolderTable();
    layout->addWidget(table);
    auto* buttons = new QHBoxLayout();
    repo = new QPushButton("Add Repository...", w);
    custom = new QPushButton("Add Custom...", w);
    remove = new QPushButton("Remove", w);
    move = new QPushButton(moveTitle, w);
    for (QPushButton* b : {repo.data(), custom.data(), remove.data(), move.data()}) buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
  };
  addSet("Set A", m_tableSetA, m_btnAddRepoA, m_btnAddCustomA, m_btnRemoveA, m_btnMoveA, "Move to Set B");
  addSet("Set B", m_tableSetB, m_btnAddRepoB, m_btnAddCustomB, m_btnRemoveB, m_btnMoveB, "Move to Set A");

  auto* controls = new QHBoxLayout();
  controls->addWidget(new QLabel("Link timeout (s)", w));
  m_txtLinkTimeout = new QLineEdit(w);
  m_txtLinkTimeout->setMaximumWidth(80);
  controls->addWidget(m_txtLinkTimeout);
  controls->addStretch();
  m_btnRefresh = new QPushButton("Refresh", w);
  m_btnStart = new QPushButton("Start", w);
  controls->addWidget(m_btnRefresh);
  controls->addWidget(m_btnStart);
  layout->addLayout(controls);
  m_txtProgressInfo = new QLabel("Ready.", w);
  m_progressInfo = new QProgressBar(w);
  m_progressInfo->setRange(0, 100);
  m_progressInfo->setValue(0);
  layout->addWidget(m_txtProgressInfo);
  layout->addWidget(m_progressInfo);
  w->resize(760, 620);

  connect(m_btnAddRepoA, &QPushButton::clicked, this, [this] { onAddRepoA(); });
  connect(m_btnAddCustomA, &QPushButton::clicked, this, [this] { onAddCustomA(); });
  connect(m_btnRemoveA, &QPushButton::clicked, this, [this] { onRemoveA(); });
  connect(m_btnMoveA, &QPushButton::clicked, this, [this] { onMoveA(); });
  connect(m_btnAddRepoB, &QPushButton::clicked, this, [this] { onAddRepoB(); });
  connect(m_btnAddCustomB, &QPushButton::clicked, this, [this] { onAddCustomB(); });
  connect(m_btnRemoveB, &QPushButton::clicked, this, [this] { onRemoveB(); });
  connect(m_btnMoveB, &QPushButton::clicked, this, [this] { onMoveB(); });
  connect(m_btnRefresh, &QPushButton::clicked, this, [this] { onRefresh(); });
  connect(m_btnStart, &QPushButton::clicked, this, [this] { onStart(); });
  // textChanged also fires when the program sets the text, which is why ShowLinkTimeout blocks the
  // field's signals. While typing, each change goes to the logic as raw text, including unfinished
  // input.
  connect(m_txtLinkTimeout, &QLineEdit::textChanged, this, [this](const QString& text) {
    Forward([&](CObsLinkerDlg& d) { d.SetLinkTimeoutText(text.toStdString()); });
  });
}

// The selection is read inside the callback, so the table is not touched when there is no logic.
// The four Remove and Move handlers share this pattern.
void WndObsLinker::onRemoveA() {
  Forward([this](CObsLinkerDlg& d) { d.Remove(false, SelectedListRows(m_tableSetA)); });
}

void WndObsLinker::onMoveA() {
  Forward([this](CObsLinkerDlg& d) { d.Move(false, SelectedListRows(m_tableSetA)); });
}

void WndObsLinker::onRemoveB() {
  Forward([this](CObsLinkerDlg& d) { d.Remove(true, SelectedListRows(m_tableSetB)); });
}

void WndObsLinker::onMoveB() {
  Forward([this](CObsLinkerDlg& d) { d.Move(true, SelectedListRows(m_tableSetB)); });
}

// Replaces the whole content of one table, with its signals blocked until the method returns.
void WndObsLinker::FillFolderTable(QTableWidget* table, const std::vector<MyDirLinker>& rows) {
  const QSignalBlocker block(table);
  table->clearContents();
  table->setRowCount(static_cast<int>(rows.size()));
  for (size_t k = 0; k < rows.size(); ++k) {
    // Item counts from 0 in the logic and is shown from 1, so Item 0 appears as "1".
    const std::string cells[] = {std::to_string(rows[k].Item + 1), rows[k].Directory,
                                 std::to_string(rows[k].NumObjects)};
    SetListRow(table, static_cast<int>(k), cells);
    if (QTableWidgetItem* item = table->item(static_cast<int>(k), 0)) item->setTextAlignment(Qt::AlignCenter);
  }
  // The old selection would now mark other folders. With the signals blocked this raises no
  // itemSelectionChanged, so the caller has to start the timer itself.
  table->clearSelection();
}

// Takes fresh copies of both sets, so a folder moved between them shows up on both sides at once.
// Without logic the tables stay as they are.
void WndObsLinker::ReloadFolderTables() {
  if (!m_pDlgObsLinker) return;
  m_arrA = m_pDlgObsLinker->BuildRows(false);
  m_arrB = m_pDlgObsLinker->BuildRows(true);
  FillFolderTable(m_tableSetA, m_arrA);
  FillFolderTable(m_tableSetB, m_arrB);
  // Filling the tables cleared the selection silently; this makes Remove and Move follow.
  m_selectionTimer.start();
}

// A run disables all four buttons whatever is selected. When idle, each pair follows its own
// table: two rows selected in set A and none in set B enables Remove and Move of A only.
void WndObsLinker::UpdateSelectionButtons() {
  const bool running = m_pDlgObsLinker && m_pDlgObsLinker->IsRunning();
  const bool a = !running && !SelectedListRows(m_tableSetA).empty();
  const bool b = !running && !SelectedListRows(m_tableSetB).empty();
  m_btnRemoveA->setEnabled(a);
  m_btnMoveA->setEnabled(a);
  m_btnRemoveB->setEnabled(b);
  m_btnMoveB->setEnabled(b);
}

// The bar's range is 0 to 100, and QProgressBar ignores a value outside it, in which case only the
// text changes.
void WndObsLinker::ShowProgress(const std::string& text, int percent) {
  m_txtProgressInfo->setText(QString::fromStdString(text));
  m_progressInfo->setValue(percent);
}

// Start stays enabled during a run because it then serves as the Abort button; the other buttons
// that change the sets are locked.
void WndObsLinker::ShowRunning(bool running) {
  m_btnStart->setText(running ? "Abort" : "Start");
  for (QPushButton* b : {m_btnAddRepoA.data(), m_btnAddCustomA.data(), m_btnAddRepoB.data(), m_btnAddCustomB.data(),
                         m_btnRefresh.data()}) {
    b->setEnabled(!running);
  }
  // Disabled on both start and end of a run, as this method does not look at the selection;
  // UpdateSelectionButtons decides when they come back.
  for (QPushButton* b : {m_btnRemoveA.data(), m_btnMoveA.data(), m_btnRemoveB.data(), m_btnMoveB.data()}) {
    b->setEnabled(false);
  }
}

void WndObsLinker::ShowLinkTimeout(const std::string& text) {
  // Without the blocker, textChanged would send the shown text straight back to
  // SetLinkTimeoutText.
  const QSignalBlocker block(m_txtLinkTimeout);
  m_txtLinkTimeout->setText(QString::fromStdString(text));
}

// Returns an empty string when no folder was chosen.
std::string WndObsLinker::ChooseFolder() { return FileChooser::browseForDirectory().value_or(""); }

void WndObsLinker::BringToFront() { window()->makeKeyAndOrderFront(); }

// Stops the timer so that no button update is left pending, then ends the logic. unique_ptr::reset
// clears the pointer before it deletes the object, so a handler or ReloadFolderTables reached
// during that wait finds no logic and does nothing.
void WndObsLinker::doClose() {
  m_selectionTimer.stop();
  m_pDlgObsLinker.reset();
  MyWindowController::doClose();
}
