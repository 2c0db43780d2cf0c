// The filter translator window.
#include "transforms/windows/wnd_filter_translator.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <utility>

#include "core/format_text.h"
#include "core/window_catalog.h"
#include "core/windows/list_table.h"
#include "transforms/windows/pop_up_fill.h"

namespace {

// Builds the filter translator window and connects it to the dialog object that holds the mapping
// entries. windowDidLoad makes the widgets first, then the dialog, then the signal connections;
// from there Add, Remove Selected, Restore Defaults and OK each call one dialog method. The dialog
// works back through the view methods, reading the fields, the pop-up indexes and the selected
// rows, and calls ReloadTable to copy its rows into the table. doClose destroys the dialog ahead
// of the window's own close.
const char* const kTranslationColumns[] = {"Num", "Value", "MagBand", "Filter"};

// The longest texts the record's fields hold.
constexpr int kMaxValueLength = 39;
constexpr int kMaxKeywordsLength = 2047;
}  // namespace

WndFilterTranslator::WndFilterTranslator(std::string windowNibName, std::unique_ptr<FilterTranslatorHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndFilterTranslator::~WndFilterTranslator() = default;

void WndFilterTranslator::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_filter_translator");
  auto* grid = new QGridLayout(w);
  m_txtKeywords = new QLineEdit(w);
  // The limit also cuts text set by code: a 3000-character string given to SetKeywordsText keeps
  // its first 2047 characters.
  m_txtKeywords->setMaxLength(kMaxKeywordsLength);
  m_tableTranslation = new QTableWidget(w);
  SetUpListTable(m_tableTranslation, kTranslationColumns);
  m_txtValue = new QLineEdit(w);
  m_txtValue->setMaxLength(kMaxValueLength);
  m_comboMagBand = new QComboBox(w);
  m_comboFilter = new QComboBox(w);
  m_btnAddEntry = new QPushButton("Add", w);
  m_btnRemoveSelected = new QPushButton("Remove Selected", w);
  m_btnRestore = new QPushButton("Restore Defaults", w);
  m_btnOK = new QPushButton("OK", w);
  m_btnCancel = new QPushButton("Cancel", w);

  grid->addWidget(new QLabel("Filter keywords:", w), 0, 0);
  grid->addWidget(m_txtKeywords, 0, 1, 1, 3);
  grid->addWidget(m_tableTranslation, 1, 0, 1, 4);
  grid->addWidget(new QLabel("Value:", w), 2, 0);
  grid->addWidget(m_txtValue, 2, 1);
  grid->addWidget(m_comboMagBand, 2, 2);
  grid->addWidget(m_comboFilter, 2, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_btnAddEntry);
  buttons->addWidget(m_btnRemoveSelected);
  buttons->addWidget(m_btnRestore);
  buttons->addStretch(1);
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnOK);
  grid->addLayout(buttons, 3, 0, 1, 4);
  grid->setRowStretch(1, 1);
  w->resize(640, 420);

  // The dialog receives plain pointers to this window and to the host, so both must outlive it.
  // Init runs only after the member is assigned, because ReloadTable returns at once while
  // m_pDlgFilterTranslator is null.
  m_pDlgFilterTranslator = std::make_unique<CFilterTranslatorDlg>(this, m_pHost.get());
  m_pDlgFilterTranslator->SetWnd(this);
  m_pDlgFilterTranslator->Init();

  // Reads the member at each click instead of capturing the dialog, so a click delivered after
  // doClose finds null and does nothing.
  auto logic = [this] { return m_pDlgFilterTranslator.get(); };
  connect(m_tableTranslation, &QTableWidget::itemSelectionChanged, this,
          [this] { m_btnRemoveSelected->setEnabled(!SelectedRows().empty()); });
  connect(m_btnAddEntry, &QPushButton::clicked, this, [logic] {
    if (auto* d = logic()) d->OnAddEntry();
  });
  connect(m_btnRemoveSelected, &QPushButton::clicked, this, [logic] {
    if (auto* d = logic()) d->OnRemoveSelected();
  });
  connect(m_btnRestore, &QPushButton::clicked, this, [logic] {
    if (auto* d = logic()) d->OnRestoreDefaults();
  });
  connect(m_btnOK, &QPushButton::clicked, this, [logic] {
    if (auto* d = logic()) d->OnOK();
  });
  // Cancel bypasses the dialog and just asks for the window to close.
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
}

void WndFilterTranslator::doClose() {
  // Resetting before the base class closes means that Logic() and the button handlers already see
  // null during the close.
  m_pDlgFilterTranslator.reset();
  MyWindowController::doClose();
}

std::string WndFilterTranslator::KeywordsText() const { return m_txtKeywords->text().toStdString(); }

void WndFilterTranslator::SetKeywordsText(const std::string& text) {
  m_txtKeywords->setText(QString::fromStdString(text));
}

std::string WndFilterTranslator::ValueText() const { return m_txtValue->text().toStdString(); }

void WndFilterTranslator::SetValueText(const std::string& text) { m_txtValue->setText(QString::fromStdString(text)); }

void WndFilterTranslator::SetBandItems(const std::vector<std::string>& magBands,
                                       const std::vector<std::string>& filters) {
  FillPopUp(m_comboMagBand, magBands);
  FillPopUp(m_comboFilter, filters);
}

void WndFilterTranslator::SelectFirstBandItems() {
  // An empty pop-up is left alone, so its index stays at -1 and the matching Selected...Index
  // method reports that.
  if (m_comboMagBand->count() > 0) m_comboMagBand->setCurrentIndex(0);
  if (m_comboFilter->count() > 0) m_comboFilter->setCurrentIndex(0);
}

// Gives -1 when the pop-up has no current item, so a caller must test the value before indexing
// with it.
int WndFilterTranslator::SelectedMagBandIndex() const { return m_comboMagBand->currentIndex(); }

int WndFilterTranslator::SelectedFilterIndex() const { return m_comboFilter->currentIndex(); }

std::vector<int> WndFilterTranslator::SelectedRows() const { return SelectedListRows(m_tableTranslation); }

void WndFilterTranslator::ReloadTable() {
  if (!m_pDlgFilterTranslator) return;
  const std::vector<MyFilterMappingEntry>& rows = m_pDlgFilterTranslator->Rows();
  m_tableTranslation->clearContents();
  m_tableTranslation->setRowCount(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const MyFilterMappingEntry& row = rows[i];
    // Num comes from the entry's own Item, not from the loop index; Item counts from 0, so Item 0
    // is shown as 1.
    const std::string cells[] = {FormatText("%i", row.Item + 1), row.Value, row.MagBand, row.Filter};
    SetListRow(m_tableTranslation, static_cast<int>(i), cells);
    // This has to follow SetListRow: clearContents deleted the old items, and item() gives null
    // for a cell that has not been filled again.
    m_tableTranslation->item(static_cast<int>(i), 0)->setTextAlignment(Qt::AlignCenter);
  }
  m_tableTranslation->clearSelection();
  // Set directly because the selection handler can't be relied on here: it is connected only after
  // Init, and clearing an already empty selection emits no signal.
  m_btnRemoveSelected->setEnabled(false);
}
