// The session planner window.
#include "orbits/windows/wnd_session_planner.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "core/sexagesimal.h"
#include "core/window_catalog.h"

namespace {

// Columns: identifier and title.
constexpr std::pair<const char*, const char*> kPlannerColumns[] = {
    {"Num", "#"},      {"DateUTC", "Date UTC"}, {"DateLocal", "Date Local"}, {"RA", "RA"},
    {"Dec", "Dec"},    {"Mag", "Mag"},          {"Speed", "Speed"},          {"PA", "PA"},
    {"Alt", "Alt"},    {"Az", "Az"},            {"SunAlt", "Sun Alt"},       {"MoonAlt", "Moon Alt"}};
// Position of "Mag" in the table above, counted from zero. ReloadTable retitles this column, so
// the number must follow any change in the column order.
constexpr int kPlannerMagColumn = 5;

// A cell that shows its text and sorts by its number.
class PlannerNumberItem : public QTableWidgetItem {
 public:
  // The number to sort by travels in UserRole beside the text. Leaving out the editable flag keeps
  // the cell read-only.
  PlannerNumberItem(const QString& text, double value) : QTableWidgetItem(text) {
    setData(Qt::UserRole, value);
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  }
  // The table's sort calls this in place of the text comparison, under which "10.20" would come
  // before "9.50". An item without a UserRole value counts as 0, so cells in a sortable column
  // should be of this class.
  bool operator<(const QTableWidgetItem& other) const override {
    return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
  }
};

// The format must take exactly one double. Output beyond 63 characters is cut, never overrun;
// "%.1f" with 187.46 gives "187.5".
QString PlannerFixed(const char* format, double value) {
  char buf[64];
  std::snprintf(buf, sizeof(buf), format, value);
  return buf;
}

QString PlannerRADec(bool isRA, double value) {
  char buf[kRADecTextSize];
  FormatRADec(buf, isRA, false, false, false, value);
  return buf;
}

}  // namespace

// The logic receives a raw pointer to the host. Declaring m_pHost ahead of m_pDlgSessionPlanner
// makes the host outlive it on destruction.
WndSessionPlanner::WndSessionPlanner(std::string windowNibName, std::unique_ptr<SessionPlannerHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndSessionPlanner::~WndSessionPlanner() = default;

// The controls come before the logic, since the view methods use them unconditionally. Init is
// called only once the member is assigned, because ReloadTable reads its rows back through
// m_pDlgSessionPlanner.
void WndSessionPlanner::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_pDlgSessionPlanner = std::make_unique<CSessionPlannerDlg>(this, m_pHost.get());
  m_pDlgSessionPlanner->SetWnd(this);
  m_pDlgSessionPlanner->Init();
}

// The timers belong to this controller and not to the window, so they are stopped first: a late
// timeout of the copy timer would otherwise touch a button that may be gone with the window.
void WndSessionPlanner::doClose() {
  m_timerSelectionChanged->stop();
  m_timerCopy->stop();
  m_pDlgSessionPlanner.reset();
  MyWindowController::doClose();
}

// Lays everything out on an eight-column grid: table and coordinate line on top, then the dates
// and steps, then the altitude limits. The handlers connected here run later and look the logic up
// at that time, as it doesn't exist yet.
void WndSessionPlanner::BuildControls() {
  MyWindow* w = window();
  w->resize(1000, 560);
  auto* grid = new QGridLayout(w);

  m_tableEphemeris = new QTableWidget(0, static_cast<int>(std::size(kPlannerColumns)), w);
  QStringList titles;
  for (const auto& [id, title] : kPlannerColumns) titles << title;
  m_tableEphemeris->setHorizontalHeaderLabels(titles);
  m_tableEphemeris->setFont(QFont("Menlo", 11));
  m_tableEphemeris->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_tableEphemeris->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_tableEphemeris->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tableEphemeris->verticalHeader()->setVisible(false);
  m_tableEphemeris->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* report = new QAction("Generate IOD Report", m_tableEphemeris);
  m_tableEphemeris->addAction(report);
  connect(report, &QAction::triggered, this, [this] { onGenerateIODReport(); });
  grid->addWidget(m_tableEphemeris, 0, 0, 1, 8);

  m_txtCoordinates = new QLineEdit(w);
  m_txtCoordinates->setReadOnly(true);
  m_btnCopy = new QPushButton("Copy", w);
  grid->addWidget(m_txtCoordinates, 1, 0, 1, 7);
  grid->addWidget(m_btnCopy, 1, 7);

  // Gathers bursts of selection changes. Every change restarts the 100 ms, so dragging over twenty
  // rows leads to one call of onSelectionTimer, 100 ms after the last change.
  m_timerSelectionChanged = new QTimer(this);
  m_timerSelectionChanged->setSingleShot(true);
  m_timerSelectionChanged->setInterval(100);
  connect(m_timerSelectionChanged, &QTimer::timeout, this, [this] { onSelectionTimer(); });
  connect(m_tableEphemeris, &QTableWidget::itemSelectionChanged, this, [this] { m_timerSelectionChanged->start(); });
  m_timerCopy = new QTimer(this);
  m_timerCopy->setSingleShot(true);
  m_timerCopy->setInterval(2000);
  connect(m_timerCopy, &QTimer::timeout, this, [this] { m_btnCopy->setText("Copy"); });
  // Confirms the copy in the button's own title for two seconds. Another click within that time
  // restarts the timer, so the title doesn't revert early.
  connect(m_btnCopy, &QPushButton::clicked, this, [this] {
    if (!m_pDlgSessionPlanner) return;
    m_pDlgSessionPlanner->CopyCoordinates();
    m_btnCopy->setText("Copy OK");
    m_timerCopy->start();
  });

  // Puts the label in the given column and the edit field in the next, and registers the field in
  // m_fields, which is how the view methods find it. A field not added here makes their at() call
  // throw.
  const auto addField = [&](PlannerField f, int row, int col, const char* label) {
    grid->addWidget(new QLabel(label, w), row, col);
    auto* edit = new QLineEdit(w);
    m_fields[f] = edit;
    grid->addWidget(edit, row, col + 1);
  };
  // The click handler keeps its own copy of the action, because it outlives this function, and
  // runs it only while the logic exists.
  const auto addButton = [&](QHBoxLayout* box, const char* title, auto action) {
    auto* b = new QPushButton(title, w);
    connect(b, &QPushButton::clicked, this, [this, action] {
      if (m_pDlgSessionPlanner) action(*m_pDlgSessionPlanner);
    });
    box->addWidget(b);
  };
  addField(PlannerField::kStart, 2, 0, "Start");
  addField(PlannerField::kStop, 3, 0, "Stop");
  const std::pair<PlannerField, int> dateRows[] = {{PlannerField::kStart, 2}, {PlannerField::kStop, 3}};
  for (const auto& [f, row] : dateRows) {
    auto* box = new QHBoxLayout;
    // A plain copy for the handlers to capture: structured bindings such as f can't be captured by
    // a lambda before C++20. The shifts are signed seconds, so "-1d" passes -86400 and "+1h"
    // passes 3600.
    const PlannerField field = f;
    addButton(box, "Now", [field](CSessionPlannerDlg& d) { d.ApplyDateToField(field, true, 0); });
    addButton(box, "-1d", [field](CSessionPlannerDlg& d) { d.ApplyDateToField(field, false, -86400); });
    addButton(box, "-1h", [field](CSessionPlannerDlg& d) { d.ApplyDateToField(field, false, -3600); });
    addButton(box, "+1h", [field](CSessionPlannerDlg& d) { d.ApplyDateToField(field, false, 3600); });
    addButton(box, "+1d", [field](CSessionPlannerDlg& d) { d.ApplyDateToField(field, false, 86400); });
    grid->addLayout(box, row, 2, 1, 2);
  }
  m_chkUTC = new QCheckBox("UTC", w);
  // Listens to clicked and not to toggled, as do the other boxes: setChecked in ShowSettingsState
  // emits no clicked, so showing the settings can't be mistaken for user input.
  connect(m_chkUTC, &QCheckBox::clicked, this, [this] {
    if (m_pDlgSessionPlanner) m_pDlgSessionPlanner->OnChkUTC();
  });
  grid->addWidget(m_chkUTC, 2, 4);
  addField(PlannerField::kHourOffset, 3, 4, "Hour offset");
  auto* steps = new QHBoxLayout;
  m_chk1min = new QCheckBox("1 min", w);
  m_chk10min = new QCheckBox("10 min", w);
  m_chk60min = new QCheckBox("60 min", w);
  // The boxes are not an exclusive group. Each reports its index, the same number
  // ShowSettingsState compares with stepIndex to decide which one is ticked.
  const std::pair<QCheckBox*, int> stepBoxes[] = {{m_chk1min, 0}, {m_chk10min, 1}, {m_chk60min, 2}};
  for (const auto& [box, index] : stepBoxes) {
    const int i = index;
    connect(box, &QCheckBox::clicked, this, [this, i] {
      if (m_pDlgSessionPlanner) m_pDlgSessionPlanner->OnStep(i);
    });
    steps->addWidget(box);
  }
  grid->addLayout(steps, 2, 6, 1, 2);

  m_chkFilter = new QCheckBox("Filter", w);
  connect(m_chkFilter, &QCheckBox::clicked, this, [this] {
    if (m_pDlgSessionPlanner) m_pDlgSessionPlanner->OnEnableFilter();
  });
  grid->addWidget(m_chkFilter, 4, 0);
  addField(PlannerField::kMinMoonAlt, 5, 0, "Moon alt min");
  addField(PlannerField::kMaxMoonAlt, 5, 2, "max");
  addField(PlannerField::kMinSunAlt, 6, 0, "Sun alt min");
  addField(PlannerField::kMaxSunAlt, 6, 2, "max");
  addField(PlannerField::kMinTgtAlt, 7, 0, "Target alt min");
  addField(PlannerField::kMaxTgtAlt, 7, 2, "max");
  auto* refresh = new QHBoxLayout;
  addButton(refresh, "Refresh", [](CSessionPlannerDlg& d) { d.OnRefreshFilter(); });
  grid->addLayout(refresh, 7, 4);
}

std::string WndSessionPlanner::GetFieldText(PlannerField f) const { return m_fields.at(f)->text().toStdString(); }

void WndSessionPlanner::SetFieldText(PlannerField f, const std::string& text) {
  m_fields.at(f)->setText(QString::fromStdString(text));
}

// Brings the boxes in line with the settings. At most one step box ends up ticked: stepIndex 1
// ticks "10 min" and clears the other two, and a value outside 0 to 2 clears all three.
void WndSessionPlanner::ShowSettingsState(const SETTINGS_SESSION_PLANNER& settings) {
  m_chkUTC->setChecked(settings.timesUTC != 0);
  m_chk1min->setChecked(settings.stepIndex == 0);
  m_chk10min->setChecked(settings.stepIndex == 1);
  m_chk60min->setChecked(settings.stepIndex == 2);
  m_chkFilter->setChecked(settings.filterOn != 0);
  const bool on = settings.filterOn != 0;
  // Only the six altitude limits depend on the filter; the start, stop and hour offset fields stay
  // editable.
  for (PlannerField f : {PlannerField::kMinMoonAlt, PlannerField::kMaxMoonAlt, PlannerField::kMinSunAlt,
                         PlannerField::kMaxSunAlt, PlannerField::kMinTgtAlt, PlannerField::kMaxTgtAlt}) {
    m_fields.at(f)->setEnabled(on);
  }
}

// Rebuilds the table from the logic's shown rows, so the logic must already be assigned. The table
// owns the new items and deletes those they replace.
void WndSessionPlanner::ReloadTable() {
  const CSessionPlannerDlg& dlg = *m_pDlgSessionPlanner;
  const auto& rows = dlg.ShownRows();
  // With sorting on, inserting a cell in the sorted column could move its row at once, and the
  // remaining cells would land in another row.
  m_tableEphemeris->setSortingEnabled(false);
  m_tableEphemeris->clearContents();
  m_tableEphemeris->setRowCount(static_cast<int>(rows.size()));
  // Hours to seconds, the unit of the row times: an offset of -5 adds -18000 to the local date.
  // Both date columns still sort by the unshifted time, as a constant shift doesn't change the
  // order.
  const double offset = dlg.Settings().hourOffset * 3600.0;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const LINE_EPHEMERIS& r = *rows[static_cast<size_t>(i)];
    auto* num = new PlannerNumberItem(QString::number(i + 1), i);
    num->setTextAlignment(Qt::AlignCenter);
    // Remembers the row's index among the shown rows, which stays with the item when sorting moves
    // it elsewhere. SelectedNums reads it back.
    num->setData(Qt::UserRole + 1, i);
    const std::pair<QString, double> cells[] = {
        {QString::fromStdString(dlg.FormatTime(r.time)), r.time},
        {QString::fromStdString(dlg.FormatTime(r.time + offset)), r.time},
        {PlannerRADec(true, r.ra), r.ra},
        {PlannerRADec(false, r.dec), r.dec},
        {PlannerFixed("%.2f", r.magVis), r.magVis},
        {PlannerFixed("%.2f", r.motionRate), r.motionRate},
        {PlannerFixed("%.1f", r.motionPA), r.motionPA},
        {PlannerFixed("%.1f", r.elevation), r.elevation},
        {PlannerFixed("%.1f", r.azimuth), r.azimuth},
        {PlannerFixed("%.1f", r.sunAlt), r.sunAlt},
        {PlannerFixed("%.1f", r.moonAlt), r.moonAlt}};
    m_tableEphemeris->setItem(i, 0, num);
    // Column 0 is already filled, so the cells start one further right: cells[4], the magnitude,
    // lands in column 5, which is kPlannerMagColumn. The list above must keep the order of
    // kPlannerColumns.
    for (int c = 0; c < static_cast<int>(std::size(cells)); ++c) {
      m_tableEphemeris->setItem(i, c + 1, new PlannerNumberItem(cells[c].first, cells[c].second));
    }
  }
  m_tableEphemeris->setHorizontalHeaderItem(kPlannerMagColumn, new QTableWidgetItem(QString::fromStdString(dlg.MagTitle())));
  m_tableEphemeris->setSortingEnabled(true);
  m_tableEphemeris->sortByColumn(-1, Qt::AscendingOrder);
}

// Returns the indexes stored at filling time, not the current row positions: if sorting brings the
// entry filled as row 7 to the top, selecting it gives 7 and not 0. The set puts the rows in table
// order from top to bottom, so after a sort the numbers themselves need not ascend.
std::vector<int> WndSessionPlanner::SelectedNums() const {
  std::set<int> rows;
  for (const QModelIndex& index : m_tableEphemeris->selectionModel()->selectedRows()) rows.insert(index.row());
  std::vector<int> nums;
  for (int row : rows) {
    if (const QTableWidgetItem* item = m_tableEphemeris->item(row, 0)) nums.push_back(item->data(Qt::UserRole + 1).toInt());
  }
  return nums;
}

void WndSessionPlanner::onSelectionTimer() {
  if (m_pDlgSessionPlanner) m_pDlgSessionPlanner->OnSelectionSettled(SelectedNums());
}

// Reads the selection directly, without waiting for the selection timer, so a report requested
// right after a click covers the rows selected now.
void WndSessionPlanner::onGenerateIODReport() {
  if (m_pDlgSessionPlanner) m_pDlgSessionPlanner->GenerateIODReport(SelectedNums());
}

void WndSessionPlanner::SetCoordinateText(const std::string& text) {
  m_txtCoordinates->setText(QString::fromStdString(text));
}

std::string WndSessionPlanner::GetCoordinateText() const { return m_txtCoordinates->text().toStdString(); }

void WndSessionPlanner::PutOnPasteboard(const std::string& text) {
  QApplication::clipboard()->setText(QString::fromStdString(text));
}

// Raising only changes the stacking order; activating the window is what asks for the keyboard
// focus.
void WndSessionPlanner::BringToFront() {
  if (MyWindow* w = window()) {
    w->raise();
    w->activateWindow();
  }
}
