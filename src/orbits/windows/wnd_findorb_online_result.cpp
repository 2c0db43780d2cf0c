// The orbit-fit result window.
#include "orbits/windows/wnd_findorb_online_result.h"

#include <QFont>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <set>
#include <utility>

#include "core/message_box.h"
#include "core/sexagesimal.h"
#include "core/time_utils.h"
#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "orbits/windows/findorb_attach_menu.h"
#include "ui/my_submenu.h"
#include "ui/windows/menu_bar_column.h"
#include "ui/windows/my_menu_bar_view.h"

namespace {

// Shows one finished orbit fit, whose data stays in a CFindOrbOnlineResultDlg. Unlike the
// controls, that dialog is not made in windowDidLoad but in LoadFit, which needs the window
// already loaded; until then, and again after doClose, m_pDlg is null and menu actions, refreshes
// and selection updates do nothing. LoadFit fills the summary and the residual table, selecting
// rows fills the details text after a short delay, and menu actions arrive as strings in
// performMenuAction. Table row k stands for residual k throughout.
const char* const kResidualColumns[] = {"Num", "Date", "Stn", "RA", "Dec", "dRA", "dDec"};

QString ResultDateText(double jd) {
  int year = 0, month = 0;
  double day = 0;
  JDToCalendarDay(&year, &month, &day, jd);
  char text[64];
  // The day is padded to nine characters, two digits before the point and six after, so the dates
  // line up: year 2024, month 3 and day 5.25 give "2024-03-05.250000".
  std::snprintf(text, sizeof(text), "%i-%02i-%09.6f", year, month, day);
  return text;
}

QString ResultAngleText(double value, bool isRA) {
  char text[kRADecTextSize] = {};
  FormatRADec(text, isRA, true, false, false, value);
  return text;
}

void SetTextLines(QPlainTextEdit* view, const std::vector<std::string>& lines) {
  view->clear();
  for (const auto& line : lines) view->appendPlainText(QString::fromStdString(line));
}

}  // namespace

WndFindOrbOnlineResult::WndFindOrbOnlineResult(std::string windowNibName, std::unique_ptr<FindOrbAttachHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndFindOrbOnlineResult::~WndFindOrbOnlineResult() = default;

void WndFindOrbOnlineResult::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  // These texts stand until LoadFit replaces the first and a change of selection the second.
  m_txtOrbitResult->setPlainText("Ready.");
  m_txtObservation->setPlainText("No observation selected");
}

void WndFindOrbOnlineResult::BuildControls() {
  MyWindow* w = window();
  m_viewMenuBar = new MyMenuBarView(w);
  auto* layout = AddMenuBarColumn(w, m_viewMenuBar);
  AddFindOrbAttachMenu(m_viewMenuBar, this);
  MySubmenu* orbit = m_viewMenuBar->addSubmenu("Orbit");
  // The third argument is the string that comes back in performMenuAction and has to match a
  // comparison there, or the item does nothing.
  orbit->addMenuItem("Enable Selected Observations", this, "enable", false, true);
  orbit->addMenuItem("Disable Selected Observations", this, "disable", false, true);
  orbit->addSeparator();
  orbit->addMenuItem("Toggle Selected Observations", this, "toggle", false, true);
  orbit->addSeparator();
  orbit->addMenuItem("Recompute", this, "recompute", false, true);
  orbit->addMenuItem("Save elements.txt", this, "save", false, true);
  orbit->addMenuItem("View elements", this, "view", false, true);

  QFont mono("Menlo", 12);
  // Where Menlo is not installed, the hint makes Qt look for another fixed-width font, which text
  // laid out in columns needs.
  mono.setStyleHint(QFont::Monospace);
  QFont small = mono;
  small.setPointSize(11);
  auto* split = new QSplitter(Qt::Horizontal, w);
  m_txtOrbitResult = new QPlainTextEdit(split);
  m_txtOrbitResult->setObjectName("txtOrbitResult");
  m_txtOrbitResult->setReadOnly(true);
  m_txtOrbitResult->setFont(mono);
  auto* right = new QSplitter(Qt::Vertical, split);
  // The seven columns must agree with kResidualColumns and with the column numbers used in
  // doRefresh.
  m_tableResiduals = new QTableWidget(0, 7, right);
  m_tableResiduals->setObjectName("tableResiduals");
  m_tableResiduals->setFont(small);
  QStringList titles;
  for (const char* c : kResidualColumns) titles << c;
  m_tableResiduals->setHorizontalHeaderLabels(titles);
  m_tableResiduals->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_tableResiduals->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_tableResiduals->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tableResiduals->verticalHeader()->hide();
  m_txtObservation = new QPlainTextEdit(right);
  m_txtObservation->setObjectName("txtObservation");
  m_txtObservation->setReadOnly(true);
  m_txtObservation->setFont(mono);
  layout->addWidget(split, 1);
  w->resize(1000, 620);

  // Starting a running timer restarts it, so a burst of selection changes is answered once, 100 ms
  // after the last. Dragging over rows with a change every 30 ms rebuilds the details only when
  // the drag pauses or ends.
  m_selectionTimer = new QTimer(this);
  m_selectionTimer->setSingleShot(true);
  m_selectionTimer->setInterval(100);
  connect(m_selectionTimer, &QTimer::timeout, this, [this] { showSelection(); });
  connect(m_tableResiduals, &QTableWidget::itemSelectionChanged, this, [this] { m_selectionTimer->start(); });
}

// A second call replaces the earlier dialog and its fit. The summary and the table are refreshed
// even when Load fails, but the window title then stays as it was.
void WndFindOrbOnlineResult::LoadFit(std::unique_ptr<ORBIT_FIT_JOB> job, const std::string& resultPath,
                                     const std::string& codesPath) {
  m_pDlg = std::make_unique<CFindOrbOnlineResultDlg>(*m_pHost, std::move(job));
  m_pDlg->SetWnd(this);
  const bool loaded = m_pDlg->Load(resultPath, codesPath);
  SetTextLines(m_txtOrbitResult, m_pDlg->OrbitText());
  if (loaded) window()->setWindowTitle(QString::fromStdString(m_pDlg->Title()));
  doRefresh();
}

// Refills the table in place. setRowCount drops surplus rows, and setItem hands each new item to
// the table, which deletes the one it replaces.
void WndFindOrbOnlineResult::doRefresh() {
  if (!m_pDlg) return;
  const OrbitResiduals& rows = m_pDlg->Rows();
  m_tableResiduals->setRowCount(static_cast<int>(rows.size()));
  for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
    const FINDORB_ONLINE_RESIDUAL& r = rows[k];
    // The number shown counts from 1, while StationText and the selected rows count from 0.
    auto* num = new QTableWidgetItem(QString::number(k + 1));
    num->setTextAlignment(Qt::AlignCenter);
    m_tableResiduals->setItem(k, 0, num);
    m_tableResiduals->setItem(k, 1, new QTableWidgetItem(ResultDateText(r.jd)));
    m_tableResiduals->setItem(k, 2, new QTableWidgetItem(QString::fromStdString(m_pDlg->StationText(k))));
    m_tableResiduals->setItem(k, 3, new QTableWidgetItem(ResultAngleText(r.ra, true)));
    m_tableResiduals->setItem(k, 4, new QTableWidgetItem(ResultAngleText(r.dec, false)));
    m_tableResiduals->setItem(k, 5, new QTableWidgetItem(QString::fromStdString(FormatResidualColumn(r.residual_ra))));
    m_tableResiduals->setItem(k, 6, new QTableWidgetItem(QString::fromStdString(FormatResidualColumn(r.residual_dec))));
  }
}

// Qt does not promise the rows in table order, so they pass through a set: picking row 5 and then
// row 2 gives 2, 5. An empty selection gives an empty vector.
std::vector<int> WndFindOrbOnlineResult::SelectedRows() const {
  std::set<int> rows;
  for (const QModelIndex& index : m_tableResiduals->selectionModel()->selectedRows()) rows.insert(index.row());
  return {rows.begin(), rows.end()};
}

// The timer may still fire after doClose has dropped the dialog, hence the test. An empty
// selection is passed on too, leaving the wording for that case to SelectionText.
void WndFindOrbOnlineResult::showSelection() {
  if (m_pDlg) SetTextLines(m_txtObservation, m_pDlg->SelectionText(SelectedRows()));
}

void WndFindOrbOnlineResult::performMenuAction(const std::string& action) {
  if (!m_pDlg) return;
  using Change = CFindOrbOnlineResultDlg::UseChange;
  // The attach items are recognised first, by FindOrbAttachTarget. A string matching neither these
  // nor the names below is ignored.
  if (const auto target = FindOrbAttachTarget(action)) {
    m_pDlg->Attach(*target);
    return;
  }
  if (action == "enable" || action == "disable" || action == "toggle") {
    // The outer test admits just three strings, so the last branch can only mean "toggle".
    m_pDlg->ChangeUse(SelectedRows(),
                      action == "enable" ? Change::kEnable : action == "disable" ? Change::kDisable : Change::kToggle);
    const std::vector<int> keep = SelectedRows();
    doRefresh();
    for (int row : keep) m_tableResiduals->selectRow(row);
  } else if (action == "recompute") {
    m_pDlg->Recompute();
  } else if (action == "save") {
    SaveElements();
  } else if (action == "view") {
    m_pDlg->ViewElements();
  }
}

// Called from performMenuAction, which has already checked m_pDlg. No path, as after a cancelled
// chooser, or a failed save ends it without the message below.
void WndFindOrbOnlineResult::SaveElements() {
  const std::optional<std::string> path = FileChooser::saveFileType("txt", "Text Files");
  if (!path || !m_pDlg->SaveElements(*path)) return;
  MessageBox("Info", "File saved OK\r\nWould you like to open it?", MessageBoxStyle::kYesNo);
}

void WndFindOrbOnlineResult::doClose() {
  // The menu items were given this window as their receiver, so the menu bar is released before
  // the dialog and the window go. The pointer is null if the controls were never built.
  if (m_viewMenuBar) m_viewMenuBar->doRelease();
  m_pDlg.reset();
  MyWindowController::doClose();
}
