// The image-evaluation report window.
#include "processing/windows/wnd_eval_images_report.h"

#include <QHeaderView>
#include <QMenu>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidgetItem>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/format_text.h"
#include "core/window_catalog.h"
#include "core/windows/my_text_view.h"
#include "image/img_mgr_entry.h"
#include "ui/windows/my_table_view.h"

namespace {

// Shows evaluation results as table rows above a text area and passes row selections and flag
// commands on to the dialog object. The dialog owns the items and decides the colours; this window
// formats the values and paints the cells. A reload rewrites every row, while a selection change
// rewrites only the rows that were or are selected, using the remembered previous selection.
// Signals from the table are blocked during both kinds of rewrite, and the handlers do nothing
// once the dialog has been released.
QColor ToQColor(const EvalColour& c) { return QColor(c.red, c.green, c.blue); }

}  // namespace

// The order must match the order in which FillRow adds its texts: the image, then total, inner and
// outer for each of five measures, 16 columns in all. FillRow also relies on fixed positions for
// the coloured columns.
const std::vector<std::string>& WndEvalImagesReport::ColumnIds() {
  static const std::vector<std::string> ids = {
      "Image",      "N_Total",    "N_Inner",    "N_Outer",  "Match_Total", "Match_Inner",
      "Match_Outer", "FWHM_Total", "FWHM_Inner", "FWHM_Outer", "Mag_Total", "Mag_Inner",
      "Mag_Outer",  "Shift_Total", "Shift_Inner", "Shift_Outer"};
  return ids;
}

WndEvalImagesReport::WndEvalImagesReport(std::string windowNibName, std::unique_ptr<EvalImagesReportHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndEvalImagesReport::~WndEvalImagesReport() = default;

void WndEvalImagesReport::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_eval_images_report");
  w->resize(1000, 520);
  auto* layout = new QVBoxLayout(w);
  auto* split = new QSplitter(Qt::Vertical, w);
  m_table = new MyTableView(split);
  const auto& ids = ColumnIds();
  m_table->setColumnCount(static_cast<int>(ids.size()));
  QStringList titles;
  for (const std::string& id : ids) titles << QString::fromStdString(id);
  m_table->setHorizontalHeaderLabels(titles);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Whole-row selection matters to SelectedRows: selectedRows() reports a row only when all its
  // columns are selected.
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_table->setTextElideMode(Qt::ElideRight);
  m_table->verticalHeader()->setVisible(false);
  m_txtOutput = new MyTextView(split);
  split->addWidget(m_table);
  split->addWidget(m_txtOutput);
  layout->addWidget(split);
  connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] { onSelectionChanged(); });

  m_contextMenu = new QMenu(m_table);
  m_contextMenu->addAction("Flag for Removal", this, [this] { onContextMenuFlagForRemoval(); });
  m_contextMenu->addAction("Clear Flags", this, [this] { onContextMenuClearFlags(); });
  m_contextMenu->addSeparator();
  m_contextMenu->addAction("Reset Flags for All", this, [this] { onContextMenuResetFlagsForAll(); });
  m_table->setMenu(m_contextMenu);

  // The dialog is made after the table and the text area, so a call back through the view
  // interface finds both widgets in place. It borrows the host through a raw pointer, and m_pHost
  // keeps ownership.
  m_pDlg = std::make_unique<CEvalImagesReportDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->SetView(this);
}

void WndEvalImagesReport::doClose() {
  // Releasing the dialog before the base class closes the window turns later selection or menu
  // events into no-ops, since those handlers test m_pDlg.
  m_pDlg.reset();
  MyWindowController::doClose();
}

std::vector<int> WndEvalImagesReport::SelectedRows() const {
  std::vector<int> rows;
  if (!m_table) return rows;
  for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) rows.push_back(index.row());
  // Qt does not promise the rows in order, and the callers use binary_search, which needs them
  // ascending. The result is empty when the table does not exist or nothing is selected.
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Writes all cells of one row. The caller must make sure that m_pDlg exists and that row lies
// within both Items() and the table, because neither is checked here.
void WndEvalImagesReport::FillRow(int row, bool selected) {
  const MyEvalImageItem& it = m_pDlg->Items()[static_cast<size_t>(row)];
  std::vector<std::string> texts;
  // Two reserved values of Image mark rows that do not stand for a single image. Other values are
  // zero-based indices shown from one, so Image 0 appears as "1".
  if (it.Image == kEvalResultSummary) {
    texts.push_back("Summary");
  } else if (it.Image == kEvalResultMedianStack) {
    texts.push_back("Stacked");
  } else {
    texts.push_back(FormatText("%i", it.Image + 1));
  }
  for (int v : {it.N_Total, it.N_Inner, it.N_Outer, it.Match_Total, it.Match_Inner, it.Match_Outer}) {
    texts.push_back(FormatText("%i", v));
  }
  for (double v : {it.FWHM_Total, it.FWHM_Inner, it.FWHM_Outer}) texts.push_back(FormatText("%.2f", v));
  for (double v : {it.Mag_Total, it.Mag_Inner, it.Mag_Outer}) texts.push_back(FormatText("%.1f", v));
  for (double v : {it.Shift_Total, it.Shift_Inner, it.Shift_Outer}) texts.push_back(FormatText("%.2f", v));
  const int matchValues[3] = {it.Match_Total, it.Match_Inner, it.Match_Outer};
  const double shiftValues[3] = {it.Shift_Total, it.Shift_Inner, it.Shift_Outer};
  for (int c = 0; c < static_cast<int>(texts.size()); ++c) {
    QTableWidgetItem* cell = m_table->item(row, c);
    // A cell is created on first use and then belongs to the table. Later fills reuse it, so a
    // reload does not allocate again for rows that remain.
    if (!cell) {
      cell = new QTableWidgetItem;
      m_table->setItem(row, c, cell);
    }
    cell->setText(QString::fromStdString(texts[static_cast<size_t>(c)]));
    if (c == 0) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Match columns 4-6 and shift columns 13-15 are coloured unless the row is selected.
    const bool match = c >= 4 && c <= 6, shift = c >= 13 && c <= 15;
    if ((match || shift) && !selected) {
      // The subtraction turns a column into an array index: column 5 gives matchValues[1], the
      // inner match count, and column 15 gives shiftValues[2], the outer shift.
      const EvalColour colour =
          match ? m_pDlg->MatchColour(matchValues[c - 4]) : m_pDlg->ShiftColour(shiftValues[c - 13]);
      cell->setBackground(ToQColor(colour));
      cell->setForeground(Qt::white);
    } else {
      // An invalid QVariant removes the stored colour, so the view's own selection colours show.
      // Without this, a cell coloured earlier would keep its background while selected.
      cell->setData(Qt::BackgroundRole, QVariant());
      cell->setData(Qt::ForegroundRole, QVariant());
    }
  }
}

void WndEvalImagesReport::ReloadTable() {
  if (!m_table || !m_pDlg) return;
  // Keeps changes made during the reload, such as the loss of selected rows when the table
  // shrinks, from calling onSelectionChanged halfway through.
  const QSignalBlocker block(m_table);
  const int rows = static_cast<int>(m_pDlg->Items().size());
  m_table->setRowCount(rows);
  // Read after setRowCount, so rows that were just cut off are no longer in the list.
  const std::vector<int> selected = SelectedRows();
  for (int r = 0; r < rows; ++r) FillRow(r, std::binary_search(selected.begin(), selected.end(), r));
}

void WndEvalImagesReport::AppendOutput(const EvalTextRun& run) {
  if (!m_txtOutput) return;
  m_txtOutput->addText(run.text, run.graded, Qt::white, ToQColor(run.background));
}

void WndEvalImagesReport::onSelectionChanged() {
  if (!m_pDlg) return;
  const std::vector<int> selected = SelectedRows();
  // Rows leaving the selection get their colours back, rows entering it lose them.
  std::vector<int> touched = m_prevSelectedIndices;
  // Joins the old and new selections. Going from {1, 2} to {2, 3} gives 1, 2, 2, 3: row 1 regains
  // its colours, row 3 loses them, and row 2 is filled twice with the same result.
  touched.insert(touched.end(), selected.begin(), selected.end());
  const int rows = static_cast<int>(m_pDlg->Items().size());
  {
    const QSignalBlocker block(m_table);
    for (int r : touched) {
      // The remembered indices may date from before a reload that left fewer rows, so each is
      // checked against the current count.
      if (r >= 0 && r < rows) FillRow(r, std::binary_search(selected.begin(), selected.end(), r));
    }
  }
  // Stored before the dialog is called, so the next change is compared with this selection.
  // SyncImageListSelection also runs for an empty selection.
  m_prevSelectedIndices = selected;
  m_pDlg->SyncImageListSelection(selected);
}

void WndEvalImagesReport::onContextMenuFlagForRemoval() {
  if (m_pDlg) m_pDlg->SetImageListFlags(SelectedRows(), IMG_MGR_FLAG_REMOVE, true, false);
}

void WndEvalImagesReport::onContextMenuClearFlags() {
  if (m_pDlg) m_pDlg->SetImageListFlags(SelectedRows(), 0, false, false);
}

void WndEvalImagesReport::onContextMenuResetFlagsForAll() {
  // Passes an empty row list and is the only one of the three commands with true as the last
  // argument. The current selection is not read.
  if (m_pDlg) m_pDlg->SetImageListFlags({}, 0, false, true);
}
