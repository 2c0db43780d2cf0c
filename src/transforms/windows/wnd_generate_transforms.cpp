// The generate-transforms window.
#include "transforms/windows/wnd_generate_transforms.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/list_table.h"
#include "transforms/windows/pop_up_fill.h"
#include "ui/my_submenu.h"
#include "ui/windows/menu_bar_release.h"
#include "ui/windows/my_menu_bar_view.h"

namespace {

// Builds the generate-transforms window, whose buttons, menus and context menu drive a dialog
// object that holds the measurements. User actions reach the dialog either through signal
// connections or, for the menu bar, through performMenuAction, which picks the method by name. The
// dialog answers through the view methods that fill the pop-ups, the status line and the table.
// m_bReloading is shared by the connections and ReloadTable: while it is set, signals raised by
// refilling the widgets are not passed on to the dialog.
const char* const kMeasurementColumns[] = {"Num", "Filter", "Date", "TrueMag", "InstMag", "Err_True", "Err_Inst", "SNR"};
}  // namespace

WndGenerateTransforms::WndGenerateTransforms(std::string windowNibName, std::unique_ptr<GenerateTransformsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndGenerateTransforms::~WndGenerateTransforms() = default;

void WndGenerateTransforms::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_generate_transforms");
  auto* grid = new QGridLayout(w);
  // Must come before setMenuBar, since this call creates m_menuBar.
  initMenuBar();
  grid->setMenuBar(m_menuBar);
  ReleaseMenuBarOnClose(this, m_menuBar);

  m_comboImgFilter = new QComboBox(w);
  m_comboDesFilter = new QComboBox(w);
  m_btnCreate = new QPushButton("Create", w);
  m_btnCreateSingle = new QPushButton("Create Single", w);
  m_tableMeasurements = new QTableWidget(w);
  SetUpListTable(m_tableMeasurements, kMeasurementColumns);
  // With this policy Qt builds the context menu from the table's own actions, so adding
  // deleteAction below is all the menu needs.
  m_tableMeasurements->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* deleteAction = new QAction("Delete", m_tableMeasurements);
  m_tableMeasurements->addAction(deleteAction);
  m_txtStatus = new QLabel(w);

  grid->addWidget(new QLabel("Image filter:", w), 0, 0);
  grid->addWidget(m_comboImgFilter, 0, 1);
  grid->addWidget(new QLabel("Standard filter:", w), 0, 2);
  grid->addWidget(m_comboDesFilter, 0, 3);
  grid->addWidget(m_btnCreateSingle, 0, 4);
  grid->addWidget(m_btnCreate, 0, 5);
  grid->addWidget(m_tableMeasurements, 1, 0, 1, 6);
  grid->addWidget(m_txtStatus, 2, 0, 1, 6);
  grid->setRowStretch(1, 1);
  w->resize(760, 480);

  // Raised around the whole first fill. ReloadTable puts back the value it found, so a reload
  // during Init leaves the flag set until Init is done.
  m_bReloading = true;
  m_pDlgGenerateTransforms = std::make_unique<CGenerateTransformsDlg>(this, m_pHost.get());
  m_pDlgGenerateTransforms->SetWnd(this);
  // Init has to wait until the member is assigned, as ReloadTable does nothing while the pointer
  // is null.
  m_pDlgGenerateTransforms->Init();
  m_bReloading = false;

  // Gives null both during a reload and after doClose, so each handler needs just one test.
  auto logic = [this] { return m_bReloading ? nullptr : m_pDlgGenerateTransforms.get(); };
  // Qt emits activated for a choice by the user and not for setCurrentIndex, so selecting an item
  // from code doesn't call the dialog.
  connect(m_comboImgFilter, &QComboBox::activated, this, [logic] {
    if (auto* d = logic()) d->OnPopUpImgFilter();
  });
  connect(m_btnCreate, &QPushButton::clicked, this, [logic] {
    if (auto* d = logic()) d->CreateStdMeasurements();
  });
  connect(m_btnCreateSingle, &QPushButton::clicked, this, [logic] {
    if (auto* d = logic()) d->CreateSingleStdMeasurement();
  });
  // Clearing the table in ReloadTable can change the selection and emit this signal too; the flag
  // tested in logic() stops those calls.
  connect(m_tableMeasurements, &QTableWidget::itemSelectionChanged, this, [logic] {
    if (auto* d = logic()) d->OnSelectionChanged();
  });
  connect(deleteAction, &QAction::triggered, this, [this] { onMenuDelete(); });
}

void WndGenerateTransforms::initMenuBar() {
  m_menuBar = new MyMenuBarView(window());
  MySubmenu* measurements = m_menuBar->addSubmenu("Measurements");
  // The third argument is the name that performMenuAction compares, so a renamed action must be
  // changed in both places; a name that matches nothing there is silently ignored.
  measurements->addMenuItem("Load (append)...", this, "onMeasurementsLoad", false, true);
  measurements->addMenuItem("Save...", this, "onMeasurementsSave", false, true);
  measurements->addSeparator();
  measurements->addMenuItem("Create", this, "onMeasurementsCreate", false, true);
  measurements->addMenuItem("Reset", this, "onMeasurementsReset", false, true);
  MySubmenu* transforms = m_menuBar->addSubmenu("Transforms");
  transforms->addMenuItem("Generate from Measurements", this, "onTransformsGenerateFromMeasurements", false, true);
}

void WndGenerateTransforms::doClose() {
  m_pDlgGenerateTransforms.reset();
  MyWindowController::doClose();
}

void WndGenerateTransforms::performMenuAction(const std::string& action) {
  // The menu can outlive the dialog, so after doClose every action is dropped here, including the
  // one that needs only the host.
  if (!m_pDlgGenerateTransforms) return;
  if (action == "onMeasurementsLoad") onMeasurementsLoad();
  if (action == "onMeasurementsSave") onMeasurementsSave();
  if (action == "onMeasurementsCreate") m_pDlgGenerateTransforms->CreateStdMeasurements();
  if (action == "onMeasurementsReset") m_pDlgGenerateTransforms->ResetStdMeasurements();
  // The one action that skips the dialog: the host opens the pairs window.
  if (action == "onTransformsGenerateFromMeasurements") m_pHost->ShowWndStdMagPairs();
}

void WndGenerateTransforms::onMeasurementsLoad() {
  const auto path = FileChooser::openFileType("txt", "Text files");
  // The dialog is tested after the chooser returns, so a window closed in the meantime ends the
  // load. The table is refreshed only if the load reports success; with no path chosen nothing
  // changes.
  if (path && m_pDlgGenerateTransforms && m_pDlgGenerateTransforms->LoadStdMeasurements(*path))
    m_pDlgGenerateTransforms->RefreshMeasurementTable();
}

void WndGenerateTransforms::onMeasurementsSave() {
  const auto path = FileChooser::saveFileType("txt", "Text files");
  if (path && m_pDlgGenerateTransforms) m_pDlgGenerateTransforms->SaveStdMeasurements(*path);
}

void WndGenerateTransforms::onMenuDelete() {
  if (m_pDlgGenerateTransforms) m_pDlgGenerateTransforms->DeleteSelectedStdMeasurements();
}

void WndGenerateTransforms::SetImageFilterItems(const std::vector<std::string>& items) {
  FillPopUp(m_comboImgFilter, items);
}

// The image filter is reported by its text, whereas the designated filter is reported by its
// index. The text is empty when there is no current item.
std::string WndGenerateTransforms::SelectedImageFilter() const { return m_comboImgFilter->currentText().toStdString(); }

void WndGenerateTransforms::SetDesignatedFilterItems(const std::vector<std::string>& items) {
  FillPopUp(m_comboDesFilter, items);
}

// No signal of this pop-up is connected, so a change takes effect only when the dialog next asks
// for the index. The value is -1 with no current item.
int WndGenerateTransforms::SelectedDesignatedFilter() const { return m_comboDesFilter->currentIndex(); }

void WndGenerateTransforms::SelectDesignatedFilter(int index) { m_comboDesFilter->setCurrentIndex(index); }

void WndGenerateTransforms::SetStatus(const std::string& text) { m_txtStatus->setText(QString::fromStdString(text)); }

void WndGenerateTransforms::ReloadTable() {
  if (!m_pDlgGenerateTransforms) return;
  // The old value is saved, not assumed to be false: when Init calls this with the flag at true,
  // it must still be true on return, or the rest of Init would run with the signals let through.
  const bool wasReloading = m_bReloading;
  m_bReloading = true;
  const std::vector<MyItemStdMeasurement>& rows = m_pDlgGenerateTransforms->Rows();
  m_tableMeasurements->clearContents();
  m_tableMeasurements->setRowCount(static_cast<int>(rows.size()));
  // The texts come ready formatted from the dialog and must be in the order of
  // kMeasurementColumns.
  for (size_t i = 0; i < rows.size(); ++i) SetListRow(m_tableMeasurements, static_cast<int>(i), rows[i].texts);
  m_tableMeasurements->clearSelection();
  m_bReloading = wasReloading;
}

std::vector<int> WndGenerateTransforms::SelectedRows() const { return SelectedListRows(m_tableMeasurements); }

void WndGenerateTransforms::ScrollToRow(int row) {
  // With 5 rows, 0 to 4 scroll, while -1 and 5 do nothing; outside that range item() would give
  // null.
  if (row >= 0 && row < m_tableMeasurements->rowCount())
    m_tableMeasurements->scrollToItem(m_tableMeasurements->item(row, 0));
}
