// The AAVSO chart window.
#include "photometry/windows/wnd_aavso_chart.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <utility>

#include "core/format_text.h"
#include "core/sexagesimal.h"
#include "core/window_catalog.h"
#include "photometry/windows/row_table_setup.h"
#include "ui/windows/my_table_view.h"

namespace {

// Builds the chart window and connects its controls to the logic object it owns. Refresh hands
// over the two limit texts and a selected row its number, while the logic shows its results
// through the view methods that fill the fields and the table. Magnitudes below 0.001 count as
// absent and print as "---".
std::string ChartMagText(double mag) { return mag >= 0.001 ? FormatText("%.3f", mag) : "---"; }

}  // namespace

WndAAVSOChart::WndAAVSOChart(std::string windowNibName, std::unique_ptr<AAVSOChartHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

// m_pDlg is declared after m_pHost and so is destroyed first; the raw host pointer it was given
// stays valid for its whole life.
WndAAVSOChart::~WndAAVSOChart() = default;

void WndAAVSOChart::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_aavso_chart");
  w->resize(820, 480);
  auto* layout = new QVBoxLayout(w);
  auto* form = new QFormLayout;
  m_txtChartID = new QLineEdit(w);
  m_txtMagLimit = new QLineEdit(w);
  m_txtFOVLimit = new QLineEdit(w);
  form->addRow("Chart ID", m_txtChartID);
  form->addRow("Mag Limit", m_txtMagLimit);
  form->addRow("FOV Limit (arcmin)", m_txtFOVLimit);
  auto* top = new QHBoxLayout;
  top->addLayout(form, 1);
  m_btnRefresh = new QPushButton("Refresh", w);
  top->addWidget(m_btnRefresh);
  layout->addLayout(top);
  m_table = new MyTableView(w);
  SetUpRowTable(m_table, {"Num", "AUID", "RA", "Dec", "Label", "BV", "U", "B", "V", "Rc", "Ic"},
                QAbstractItemView::SingleSelection);
  m_table->setEnabled(true);
  layout->addWidget(m_table, 1);

  // The logic is attached only once the controls exist, because ShowChartId, ShowLimits and
  // FillTable use them without a null check.
  m_pDlg = std::make_unique<CAAVSOChartDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->Attach(this);
  connect(m_btnRefresh, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnRefresh(m_txtMagLimit->text().toStdString(), m_txtFOVLimit->text().toStdString());
  });
  connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] {
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    // The signal also comes when the selection is cleared, which leaves no range. With single
    // selection the first range is the selected row, counted from 0.
    if (m_pDlg && !ranges.isEmpty()) m_pDlg->OnSelectRow(ranges.first().topRow());
  });
}

void WndAAVSOChart::ShowChartId(const std::string& chartId) { m_txtChartID->setText(QString::fromStdString(chartId)); }

std::string WndAAVSOChart::ChartIdText() { return m_txtChartID ? m_txtChartID->text().toStdString() : std::string(); }

// Shows one decimal, so 14.46 appears as 14.5, and a later Refresh reads back the shown text.
void WndAAVSOChart::ShowLimits(double magLimit, double fovLimit) {
  m_txtMagLimit->setText(QString::fromStdString(FormatText("%.1f", magLimit)));
  m_txtFOVLimit->setText(QString::fromStdString(FormatText("%.1f", fovLimit)));
}

void WndAAVSOChart::FillTable(const std::vector<STD_CHART_STAR>& stars) {
  // Clearing and resizing can change the selection; with the signals blocked, OnSelectRow is not
  // called while the table is half filled.
  const QSignalBlocker block(m_table);
  m_table->clearContents();
  m_table->setRowCount(static_cast<int>(stars.size()));
  for (size_t r = 0; r < stars.size(); ++r) {
    const STD_CHART_STAR& s = stars[r];
    char ra[kRADecTextSize], dec[kRADecTextSize];
    FormatRADec(ra, true, false, false, false, s.ra);
    FormatRADec(dec, false, false, false, false, s.dec);
    // The colour index needs both magnitudes: 12.5 and 11.9 give "0.600", and if either is 0 the
    // cell shows "---".
    const bool hasBV = s.mag[1] >= 1e-4 && s.mag[2] >= 1e-4;
    const std::string texts[] = {FormatText("%i", static_cast<int>(r) + 1),
                                 s.auid,
                                 ra,
                                 dec,
                                 s.label,
                                 hasBV ? FormatText("%.3f", s.mag[1] - s.mag[2]) : "---",
                                 ChartMagText(s.mag[0]),
                                 ChartMagText(s.mag[1]),
                                 ChartMagText(s.mag[2]),
                                 ChartMagText(s.mag[3]),
                                 ChartMagText(s.mag[4])};
    // The texts stand in the order of the column names given in windowDidLoad, so a new column
    // needs an entry in both places. The table takes ownership of the items.
    for (size_t c = 0; c < std::size(texts); ++c) {
      m_table->setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(QString::fromStdString(texts[c])));
    }
  }
}

void WndAAVSOChart::doClose() {
  // From here on the m_pDlg checks in the connected handlers make late signals do nothing.
  m_pDlg.reset();
  MyWindowController::doClose();
}
