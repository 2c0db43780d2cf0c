// The comparison-star finder window.
#include "photometry/windows/wnd_comp_star_finder.h"

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <utility>

#include "core/format_text.h"
#include "core/window_catalog.h"
#include "photometry/graph_comp_star_ctrl.h"
#include "photometry/windows/row_table_setup.h"
#include "photometry/windows/view_graph_comp_star.h"
#include "ui/windows/my_table_view.h"
#include "ui/windows/view_axis_range.h"

namespace {

using FinderFlag = uint8_t SETTINGS_COMP_STAR_FINDER::*;
using FinderSettings = SETTINGS_COMP_STAR_FINDER;

// Each row ties a check box label to the uint8_t settings member it switches, so one loop can
// build the boxes and another can read the flags through the member pointer. A row's position is
// also the index into m_checks and m_texts and the grid row, and it has to match the order of the
// texts passed to ShowSettingTexts.
struct FinderLimitControl {
  const char* label;
  FinderFlag flag;
};
// The thirteen limits in the order of the setting texts.
const std::array<FinderLimitControl, 13> kFinderLimits = {{
    {"Mag Min", &FinderSettings::useMagMin}, {"Mag Max", &FinderSettings::useMagMax}, {"ADU Min", &FinderSettings::useAduMin}, {"ADU Max", &FinderSettings::useAduMax},
    {"B-V Min", &FinderSettings::useBvMin},  {"B-V Max", &FinderSettings::useBvMax},  {"V-R Min", &FinderSettings::useVrMin},  {"V-R Max", &FinderSettings::useVrMax},
    {"Vis Min", &FinderSettings::useVisMin}, {"Vis Max", &FinderSettings::useVisMax}, {"SNR Min", &FinderSettings::useSnrMin}, {"SNR Max", &FinderSettings::useSnrMax},
    {"Radius", &FinderSettings::useRadius}}};
// Position of the "Radius" row in kFinderLimits, the last of the thirteen. It has to follow that
// row if the table is reordered, because the live text handler is connected to this field.
constexpr size_t kFinderRadiusField = 12;

// A cell that sorts by its number, not its text.
class FinderNumberItem : public QTableWidgetItem {
 public:
  FinderNumberItem(const std::string& text, double value) : QTableWidgetItem(QString::fromStdString(text)), value_(value) {}
  // Sorting the table compares cells through this operator. As text "10" would come before "9"; by
  // value 9 sorts before 10. A cell of another class falls back to the base comparison.
  bool operator<(const QTableWidgetItem& other) const override {
    const auto* n = dynamic_cast<const FinderNumberItem*>(&other);
    return n ? value_ < n->value_ : QTableWidgetItem::operator<(other);
  }

 private:
  double value_;
};

// Anything above 99 is shown as dashes: 99.9 gives "---", while 99 itself is still printed as a
// number. The cell keeps the raw value for sorting, so dashed cells come last in ascending order.
std::string FinderColourText(double v) { return v > 99 ? "---" : FormatText("%7.3f", v); }

}  // namespace

// Takes ownership of both hosts. The logic object is created in windowDidLoad, so m_pDlg is null
// until the window has loaded.
WndCompStarFinder::WndCompStarFinder(std::string windowNibName, std::unique_ptr<CompStarFinderHost> host,
                                     std::unique_ptr<GraphCompStarHost> graphHost)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)), m_pGraphHost(std::move(graphHost)) {}

// Members are destroyed in reverse order of declaration, so the logic goes before m_pHost, whose
// raw pointer it was given.
WndCompStarFinder::~WndCompStarFinder() = default;

void WndCompStarFinder::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_comp_star_finder");
  w->resize(980, 640);
  // The controls are built while m_pDlg is still null, and their handlers test for that, so
  // signals raised during construction do nothing. Attach comes last, when the view methods have
  // controls to work on.
  buildControls(w);
  m_pDlg = std::make_unique<CCompStarFinderDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->Attach(this);
}

void WndCompStarFinder::buildControls(QWidget* parent) {
  auto* root = new QHBoxLayout(parent);
  auto* left = new QVBoxLayout;
  auto* grid = new QGridLayout;
  for (size_t i = 0; i < kFinderLimits.size(); ++i) {
    const int row = static_cast<int>(i);
    m_checks[i] = new QCheckBox(kFinderLimits[i].label, parent);
    m_texts[i] = new QLineEdit(parent);
    m_texts[i]->setMaximumWidth(90);
    grid->addWidget(m_checks[i], row, 0);
    grid->addWidget(m_texts[i], row, 1);
    // Captured by value, so each box's handler keeps its own member pointer after the loop has
    // moved on.
    const FinderFlag flag = kFinderLimits[i].flag;
    connect(m_checks[i], &QCheckBox::clicked, this, [this, flag] {
      if (m_pDlg && !m_filling) m_pDlg->Toggle(flag);
    });
  }
  // textEdited is emitted for typing but not for setText, so only user input reaches OnRadiusText.
  // The other twelve fields have no handler; their contents are read through SettingTexts.
  connect(m_texts[kFinderRadiusField], &QLineEdit::textEdited, this, [this](const QString& text) {
    if (m_pDlg && !m_filling) m_pDlg->OnRadiusText(text.toStdString());
  });
  m_sliderRadius = new QSlider(Qt::Horizontal, parent);
  // The slider holds whole numbers, so the radius is kept in tenths: 0 to 900 covers 0.0 to 90.0,
  // and a position of 125 means 12.5.
  m_sliderRadius->setRange(0, 900);
  m_sliderRadius->installEventFilter(this);
  // Unlike clicked and textEdited, valueChanged is also emitted when code sets the value. The
  // m_filling test keeps SetRadiusSlider from feeding its own value back into the logic.
  connect(m_sliderRadius, &QSlider::valueChanged, this, [this](int value) {
    if (m_pDlg && !m_filling) m_pDlg->OnRadiusSlider(value, false);
  });
  // Row 13, directly below the thirteen limits in rows 0 to 12, spanning the check box and text
  // columns.
  grid->addWidget(m_sliderRadius, static_cast<int>(kFinderLimits.size()), 0, 1, 2);
  m_chkApply = new QCheckBox("Apply Filter", parent);
  connect(m_chkApply, &QCheckBox::clicked, this, [this] {
    if (m_pDlg && !m_filling) m_pDlg->Toggle(&FinderSettings::applyFilter);
  });
  m_btnDefaults = new QPushButton("Defaults", parent);
  m_btnRefresh = new QPushButton("Refresh", parent);
  connect(m_btnDefaults, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnDefaults();
  });
  connect(m_btnRefresh, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnRefresh();
  });
  left->addLayout(grid);
  left->addWidget(m_chkApply);
  left->addWidget(m_btnDefaults);
  left->addWidget(m_btnRefresh);
  left->addStretch(1);
  root->addLayout(left);

  auto* right = new QVBoxLayout;
  m_table = new MyTableView(parent);
  SetUpRowTable(m_table, {"Num", "RA", "DE", "Mag", "BV", "VR", "Vis", "SNR"}, QAbstractItemView::ExtendedSelection);
  // With sorting on, a table row says nothing about which record it shows. Code that needs the
  // record reads its number from the UserRole data of column 0.
  m_table->setSortingEnabled(true);
  connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] {
    if (m_pDlg && !m_filling) m_pDlg->OnSelectionChanged();
  });
  m_tableMenu = new QMenu(m_table);
  QAction* add = m_tableMenu->addAction("Add to Active Comp Stars");
  connect(add, &QAction::triggered, this, [this] {
    if (m_pDlg) m_pDlg->AddSelectedToActive();
  });
  m_table->setMenu(m_tableMenu);
  right->addWidget(m_table, 1);
  auto* graphGrid = new QGridLayout;
  m_axisVert = new ViewAxisRange(parent);
  m_axisVert->setFixedWidth(24);
  m_graph = new ViewGraphCompStar(m_pGraphHost.get(), parent);
  m_graph->setMinimumHeight(300);
  m_axisHorz = new ViewAxisRange(parent);
  m_axisHorz->setFixedHeight(24);
  graphGrid->addWidget(m_axisVert, 0, 0);
  graphGrid->addWidget(m_graph, 0, 1);
  graphGrid->addWidget(m_axisHorz, 1, 1);
  right->addLayout(graphGrid, 1);
  root->addLayout(right, 1);

  // Each strip sets both ends of its axis before a single redraw, so the graph isn't drawn with
  // one new and one old limit. Graph is asked for on each change and may return null.
  AttachGraphAxisRanges(
      m_axisHorz, m_axisVert, this,
      [this](double low, double high) {
        if (CGraphCompStarCtrl* graph = Graph()) {
          graph->SetXMin(low);
          graph->SetXMax(high);
          graph->Redraw();
        }
      },
      [this](double low, double high) {
        if (CGraphCompStarCtrl* graph = Graph()) {
          graph->SetYMin(low);
          graph->SetYMax(high);
          graph->Redraw();
        }
      });
}

// Sees the slider's events first because of installEventFilter. Returning true consumes the double
// click, so the slider doesn't also treat it as a press. The position 0 goes along with the
// double-click flag set to true.
bool WndCompStarFinder::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_sliderRadius && event->type() == QEvent::MouseButtonDblClick) {
    if (m_pDlg) m_pDlg->OnRadiusSlider(0, true);
    return true;
  }
  return MyWindowController::eventFilter(watched, event);
}

void WndCompStarFinder::ShowSettingTexts(const std::vector<std::string>& texts) {
  m_filling = true;
  // Stops at the shorter of the two lists: surplus texts are ignored, and fields without a text
  // keep what they show. With twelve texts, the radius field at index 12 stays as it was.
  for (size_t i = 0; i < texts.size() && i < m_texts.size(); ++i) {
    if (m_texts[i]) m_texts[i]->setText(QString::fromStdString(texts[i]));
  }
  m_filling = false;
}

std::vector<std::string> WndCompStarFinder::SettingTexts() {
  std::vector<std::string> texts;
  // A field that no longer exists yields an empty string instead of being skipped, so the result
  // has thirteen entries and the indices still match the limits.
  for (const auto& t : m_texts) texts.push_back(t ? t->text().toStdString() : std::string());
  return texts;
}

void WndCompStarFinder::UpdateControls(const SETTINGS_COMP_STAR_FINDER& s) {
  m_filling = true;
  for (size_t i = 0; i < kFinderLimits.size(); ++i) {
    const bool on = s.*kFinderLimits[i].flag != 0;
    m_checks[i]->setChecked(on);
    // The check boxes follow the filter switch alone, while a text field also needs its own limit
    // on. With the filter on and useMagMin 0, the "Mag Min" box can be clicked but its field is
    // greyed. With the filter off, the ticks stay visible but disabled.
    m_checks[i]->setEnabled(s.applyFilter != 0);
    m_texts[i]->setEnabled(s.applyFilter != 0 && on);
  }
  m_sliderRadius->setEnabled(s.applyFilter != 0 && s.useRadius != 0);
  m_chkApply->setChecked(s.applyFilter != 0);
  m_filling = false;
}

void WndCompStarFinder::SetRadiusSlider(int tenths) {
  m_filling = true;
  m_sliderRadius->setValue(tenths);
  m_filling = false;
}

void WndCompStarFinder::FillTable(const std::vector<CSF_COMP_STAR>* rows) {
  m_filling = true;
  // Sorting must be off while cells are set. Otherwise filling the sort column could move the row
  // at once, and its remaining cells would land in another record's row.
  m_table->setSortingEnabled(false);
  m_table->setEnabled(false);
  m_table->clearContents();
  // A null list empties the table just as an empty one does.
  m_table->setRowCount(rows ? static_cast<int>(rows->size()) : 0);
  if (rows != nullptr) {
    for (size_t r = 0; r < rows->size(); ++r) {
      const CSF_COMP_STAR& c = (*rows)[r];
      const int row = static_cast<int>(r);
      // The number shown counts from one, while the sort value and the UserRole data keep c.num
      // itself: record 0 is displayed as "1".
      auto* num = new FinderNumberItem(FormatText("%i", c.num + 1), c.num);
      num->setData(Qt::UserRole, c.num);
      m_table->setItem(row, 0, num);
      m_table->setItem(row, 1, new FinderNumberItem(FormatText("%f", c.ra), c.ra));
      m_table->setItem(row, 2, new FinderNumberItem(FormatText("%f", c.dec), c.dec));
      m_table->setItem(row, 3, new FinderNumberItem(FormatText("%7.3f", c.mag), c.mag));
      auto* bv = new FinderNumberItem(FinderColourText(c.bv), c.bv);
      // 0xFFBBGGRR: red in the low byte.
      bv->setBackground(QColor(static_cast<int>(c.color & 0xFF), static_cast<int>((c.color >> 8) & 0xFF),
                               static_cast<int>((c.color >> 16) & 0xFF)));
      bv->setForeground(QColor(0, 0, 0));
      m_table->setItem(row, 4, bv);
      m_table->setItem(row, 5, new FinderNumberItem(FinderColourText(c.vr), c.vr));
      m_table->setItem(row, 6, new FinderNumberItem(FormatText("%7.1f", c.vis), c.vis));
      m_table->setItem(row, 7, new FinderNumberItem(FormatText("%7.1f", c.snr), c.snr));
    }
  }
  m_table->setEnabled(true);
  // Turning sorting back on reorders the new rows by the header's current sort column. m_filling
  // is cleared after that, so selection signals raised during the refill are ignored.
  m_table->setSortingEnabled(true);
  m_filling = false;
}

CGraphCompStarCtrl* WndCompStarFinder::Graph() { return m_graph ? m_graph->getGraphCompStarCtrl() : nullptr; }

void WndCompStarFinder::SetAxisRanges(double xMin, double xMax, double yMin, double yMax) {
  SetAxisRangeSpan(m_axisHorz->getAxisRangeCtrl(), xMin, xMax);
  SetAxisRangeSpan(m_axisVert->getAxisRangeCtrl(), yMin, yMax);
}

// Returns record numbers, not table rows. The rows are sorted first because selectedRows promises
// no order, so the result follows the table from top to bottom: if row 1 holds record 7 and row 4
// holds record 2, it is 7, 2.
std::vector<int> WndCompStarFinder::SelectedNums() {
  std::vector<int> rows;
  for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  std::vector<int> nums;
  for (int row : rows) {
    if (QTableWidgetItem* item = m_table->item(row, 0)) nums.push_back(item->data(Qt::UserRole).toInt());
  }
  return nums;
}

// Searches by the stored number because sorting may have moved the record. If no row carries it,
// the present selection is left alone. m_filling isn't set, so the change of selection does reach
// OnSelectionChanged.
void WndCompStarFinder::SelectNumAlone(int num) {
  for (int row = 0; row < m_table->rowCount(); ++row) {
    QTableWidgetItem* item = m_table->item(row, 0);
    if (item == nullptr || item->data(Qt::UserRole).toInt() != num) continue;
    m_table->clearSelection();
    m_table->selectRow(row);
    m_table->scrollToItem(item);
    return;
  }
}

// The logic goes first: once m_pDlg is null, the control handlers ignore late signals. The graph
// is told next, before the base class closes the window.
void WndCompStarFinder::doClose() {
  m_pDlg.reset();
  if (m_graph) m_graph->willClose();
  MyWindowController::doClose();
}
