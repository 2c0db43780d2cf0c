// The light-curve archive browser window.
#include "lightcurve/windows/wnd_alcdef_browser.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/list_table.h"

namespace {

// Builds the archive browser's controls in code and passes clicks on to a CALCDEFBrowserDlg, which
// holds the settings and the result rows. The AlcdefBrowserView methods are the way back: they
// fill the find combo, show and read the filters, redraw the table and write the log. The controls
// must exist before the logic is made, and doClose drops the logic first, so the slots that need
// it test its pointer. A table row number is an index into the logic's Shown() list.
constexpr std::array<const char*, 14> kAlcdefBrowserColumns = {"Row", "Num",    "Name",   "Desig", "Diam",
                                                                "H",   "G",      "Albedo", "Period", "Amp",
                                                                "NumLC", "First", "Last", "Span"};
// The order must match the cases of FieldsOf, since one index picks the title, the settings fields
// and the controls.
constexpr std::array<const char*, WndALCDEFBrowser::kFilterCount> kAlcdefFilterTitles = {
    "Number", "Diameter", "H", "G", "Albedo", "Period", "Amplitude", "Num LC"};

// The settings' flag and range of filter i; integer ranges for number and light curves.
struct FilterFields {
  // Exactly one of the two pairs below is set. A non-null minI marks an integer filter; otherwise
  // minD and maxD are valid.
  uint8_t* on;
  double* minD;
  double* maxD;
  int32_t* minI;
  int32_t* maxI;
};

// The pointers lead into s itself, so writing through them changes the settings, and they must not
// outlive s. Index 7, the light-curve count, falls to the default case.
FilterFields FieldsOf(SETTINGS_ALCDEF_BROWSER& s, size_t i) {
  switch (i) {
    case 0: return {&s.numberOn, nullptr, nullptr, &s.minNumber, &s.maxNumber};
    case 1: return {&s.diameterOn, &s.minDiameter, &s.maxDiameter, nullptr, nullptr};
    case 2: return {&s.hOn, &s.minH, &s.maxH, nullptr, nullptr};
    case 3: return {&s.gOn, &s.minG, &s.maxG, nullptr, nullptr};
    case 4: return {&s.albedoOn, &s.minAlbedo, &s.maxAlbedo, nullptr, nullptr};
    case 5: return {&s.periodOn, &s.minPeriod, &s.maxPeriod, nullptr, nullptr};
    case 6: return {&s.amplitudeOn, &s.minAmplitude, &s.maxAmplitude, nullptr, nullptr};
    default: return {&s.lightCurvesOn, nullptr, nullptr, &s.minLightCurves, &s.maxLightCurves};
  }
}

QString FilterValueText(double value) { return QString::asprintf("%f", value); }

}  // namespace

WndALCDEFBrowser::WndALCDEFBrowser(std::string windowNibName, std::unique_ptr<LightcurveFormsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndALCDEFBrowser::~WndALCDEFBrowser() = default;

// Exact, case-sensitive match: "Num" gives 1 and "Span" gives 13.
int WndALCDEFBrowser::ColumnOf(const std::string& identifier) {
  for (size_t i = 0; i < kAlcdefBrowserColumns.size(); ++i) {
    if (identifier == kAlcdefBrowserColumns[i]) return static_cast<int>(i);
  }
  return -1;
}

void WndALCDEFBrowser::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  window()->setFrameAutosaveName("autosave_wnd_alcdef_browser");
  buildControls();
  // The logic gets this window as its view, and the view methods use the controls without creating
  // them, so buildControls has to run first.
  m_pDlgALCDEFBrowser = std::make_unique<CALCDEFBrowserDlg>(*m_pHost, *this);
  m_pDlgALCDEFBrowser->SetWnd(this);
  m_pDlgALCDEFBrowser->OnInitDialog();
}

void WndALCDEFBrowser::doClose() {
  // From here on a click or a pending display timer finds a null pointer and does nothing.
  m_pDlgALCDEFBrowser.reset();
  MyWindowController::doClose();
}

void WndALCDEFBrowser::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  auto* findRow = new QHBoxLayout;
  m_comboFind = new QComboBox(w);
  m_comboFind->setEditable(true);
  m_chkWhole = new QCheckBox("Whole word", w);
  m_btnSearch = new QPushButton("Search", w);
  m_btnImport = new QPushButton("Import", w);
  // Stays off until the selection handler below sees a selected row.
  m_btnImport->setEnabled(false);
  findRow->addWidget(m_comboFind, 1);
  findRow->addWidget(m_chkWhole);
  findRow->addWidget(m_btnSearch);
  findRow->addWidget(m_btnImport);
  layout->addLayout(findRow);
  auto* grid = new QGridLayout;
  for (size_t i = 0; i < kFilterCount; ++i) {
    FilterControls& f = m_filters[i];
    f.check = new QCheckBox(kAlcdefFilterTitles[i], w);
    f.min = new QLineEdit(w);
    f.max = new QLineEdit(w);
    // Four filters to a column block, each block three cells wide: filter 5 (Period) lands in row
    // 1 with its check box in column 3 and its edits in columns 4 and 5.
    const int row = static_cast<int>(i % 4), col = static_cast<int>(i / 4) * 3;
    grid->addWidget(f.check, row, col);
    grid->addWidget(f.min, row, col + 1);
    grid->addWidget(f.max, row, col + 2);
    // clicked is not emitted by setChecked, so ShowFilters can set the boxes without flipping the
    // stored flags.
    connect(f.check, &QCheckBox::clicked, this, [this, i] {
      if (!m_pDlgALCDEFBrowser) return;
      SETTINGS_ALCDEF_BROWSER& s = m_pDlgALCDEFBrowser->Settings();
      uint8_t* on = FieldsOf(s, i).on;
      *on = *on ? 0 : 1;
      // The stored flag decides, not the state Qt gave the box on the click, so the box and both
      // edits always end up matching the settings.
      m_filters[i].check->setChecked(*on != 0);
      m_filters[i].min->setEnabled(*on != 0);
      m_filters[i].max->setEnabled(*on != 0);
    });
  }
  layout->addLayout(grid);
  m_tableResults = new MyTableView(w);
  SetUpListTable(m_tableResults, kAlcdefBrowserColumns);
  layout->addWidget(m_tableResults, 2);
  m_txtOutput = new MyTextView(w);
  layout->addWidget(m_txtOutput, 1);

  connect(m_chkWhole, &QCheckBox::clicked, this, [this] {
    if (!m_pDlgALCDEFBrowser) return;
    uint8_t& whole = m_pDlgALCDEFBrowser->Settings().wholeWord;
    whole = whole ? 0 : 1;
    m_chkWhole->setChecked(whole != 0);
  });
  connect(m_btnSearch, &QPushButton::clicked, this, [this] {
    if (m_pDlgALCDEFBrowser) m_pDlgALCDEFBrowser->OnSearch();
  });
  connect(m_btnImport, &QPushButton::clicked, this, [this] {
    if (m_pDlgALCDEFBrowser) m_pDlgALCDEFBrowser->OnImport();
  });
  connect(m_tableResults, &QTableWidget::itemSelectionChanged, this,
          [this] { m_btnImport->setEnabled(!SelectedListRows(m_tableResults).empty()); });
  // The first click on a column sorts ascending and a repeated click reverses it: Period, Period,
  // Amp gives ascending, descending, ascending. The logic sorts its own rows, which keeps table
  // rows and Shown() in the same order.
  connect(m_tableResults->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    if (!m_pDlgALCDEFBrowser || column < 0 || column >= static_cast<int>(kAlcdefBrowserColumns.size())) return;
    m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
    m_sortColumn = column;
    m_pDlgALCDEFBrowser->SortRows(kAlcdefBrowserColumns[static_cast<size_t>(column)], m_sortAscending);
  });
}

std::string WndALCDEFBrowser::FindText() { return m_comboFind->currentText().toStdString(); }

// With a history the newest selection is entry 0 and findText is not used; findText fills the edit
// line just when the history is empty.
void WndALCDEFBrowser::FillFindCombo(const std::vector<std::string>& history, const std::string& findText) {
  m_comboFind->clear();
  for (const std::string& text : history) m_comboFind->addItem(QString::fromStdString(text));
  if (!history.empty()) {
    m_comboFind->setCurrentIndex(0);
  } else {
    m_comboFind->setEditText(QString::fromStdString(findText));
  }
}

void WndALCDEFBrowser::ShowFilters(const SETTINGS_ALCDEF_BROWSER& settings) {
  // FieldsOf hands out writable pointers, so it needs a copy of the const settings.
  SETTINGS_ALCDEF_BROWSER s = settings;
  for (size_t i = 0; i < kFilterCount; ++i) {
    const FilterFields f = FieldsOf(s, i);
    FilterControls& c = m_filters[i];
    c.check->setChecked(*f.on != 0);
    c.min->setEnabled(*f.on != 0);
    c.max->setEnabled(*f.on != 0);
    c.min->setText(f.minI ? QString::number(*f.minI) : FilterValueText(*f.minD));
    c.max->setText(f.maxI ? QString::number(*f.maxI) : FilterValueText(*f.maxD));
  }
  m_chkWhole->setChecked(s.wholeWord != 0);
}

// Takes over the ranges but not the on flags, which the click handlers have already stored. Text
// that does not parse, an empty edit included, becomes 0.
void WndALCDEFBrowser::ReadFilters(SETTINGS_ALCDEF_BROWSER* settings) {
  for (size_t i = 0; i < kFilterCount; ++i) {
    const FilterFields f = FieldsOf(*settings, i);
    const FilterControls& c = m_filters[i];
    if (f.minI) {
      *f.minI = c.min->text().trimmed().toInt();
      *f.maxI = c.max->text().trimmed().toInt();
    } else {
      *f.minD = c.min->text().trimmed().toDouble();
      *f.maxD = c.max->text().trimmed().toDouble();
    }
  }
}

void WndALCDEFBrowser::EnableSearch(bool enable) { m_btnSearch->setEnabled(enable); }

// Needs m_pDlgALCDEFBrowser to be set, so the logic must not trigger this from its own
// constructor.
void WndALCDEFBrowser::RowsChanged() {
  const std::vector<ALCDEF_ASTEROID*>& shown = m_pDlgALCDEFBrowser->Shown();
  m_tableResults->clearContents();
  m_tableResults->setRowCount(static_cast<int>(shown.size()));
  // Reused for all rows; the inner loop overwrites each cell, so nothing carries over from the row
  // before.
  std::array<std::string, kAlcdefBrowserColumns.size()> cells;
  for (size_t row = 0; row < shown.size(); ++row) {
    for (size_t col = 0; col < cells.size(); ++col) {
      cells[col] = CALCDEFBrowserDlg::CellText(*shown[row], kAlcdefBrowserColumns[col]);
    }
    SetListRow(m_tableResults, static_cast<int>(row), cells);
  }
}

void WndALCDEFBrowser::StartDisplayTimer() {
  // Returns at once and lets the event loop run before the results are shown. With this as context
  // the call is dropped if the controller is destroyed; the test inside covers a window closed in
  // the meantime.
  QTimer::singleShot(1, this, [this] {
    if (m_pDlgALCDEFBrowser) m_pDlgALCDEFBrowser->DisplayResults();
  });
}

void WndALCDEFBrowser::StartOkTimer() {
  // Turns Search on again after half a second without asking the logic; the QPointer is null if
  // the button has gone by then.
  QTimer::singleShot(500, this, [this] {
    if (m_btnSearch) m_btnSearch->setEnabled(true);
  });
}

// Row numbers stay valid as Shown() indices until the logic next changes or sorts its rows.
std::vector<int> WndALCDEFBrowser::SelectedRows() { return SelectedListRows(m_tableResults); }

void WndALCDEFBrowser::AddLogLine(const std::string& text) {
  const QString stamp = QDateTime::currentDateTime().toString("[yyyy/MM/dd hh:mm:ss]: ");
  m_txtOutput->addText((stamp + QString::fromStdString(text)).toStdString());
  m_txtOutput->newLine();
  m_txtOutput->scrollToBottom();
}
