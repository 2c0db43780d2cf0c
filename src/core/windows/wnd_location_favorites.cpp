// The favourites window.
#include "core/windows/wnd_location_favorites.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/format_text.h"
#include "core/windows/list_table.h"
#include "core/window_catalog.h"

namespace {

const char* const kFavoriteColumns[] = {"Num", "Name", "RA", "Dec", "Alt", "Az"};

}  // namespace

WndLocationFavorites::WndLocationFavorites(std::string windowNibName, std::unique_ptr<LocationFavoritesHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndLocationFavorites::~WndLocationFavorites() = default;

const std::vector<MyItemLocationFavorite>& WndLocationFavorites::getArrItems() const {
  static const std::vector<MyItemLocationFavorite> kNoFavoriteRows;
  return m_pDlg ? m_pDlg->Rows() : kNoFavoriteRows;
}

void WndLocationFavorites::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_pDlg = std::make_unique<CLocationFavoritesDlg>(*m_pHost, this);
  m_pDlg->SetWnd(this);
  m_pDlg->Init();
  EnableSelectionButtons(false);
}

void WndLocationFavorites::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndLocationFavorites::BuildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  m_tblFavorites = new QTableWidget(w);
  SetUpListTable(m_tblFavorites, kFavoriteColumns);
  connect(m_tblFavorites, &QTableWidget::itemSelectionChanged, this, [this] {
    if (!m_bReloading && m_pDlg) m_pDlg->OnSelectionChanged();
  });
  connect(m_tblFavorites, &QTableWidget::cellDoubleClicked, this, [this] {
    if (m_pDlg) m_pDlg->OnSelectionChanged();
  });
  layout->addWidget(m_tblFavorites, 1);

  auto* nameRow = new QHBoxLayout;
  m_txtName = new QLineEdit(w);
  m_txtName->setPlaceholderText("Name");
  m_btnUpdateName = new QPushButton("Update Name", w);
  m_btnDelete = new QPushButton("Delete", w);
  nameRow->addWidget(m_txtName, 1);
  nameRow->addWidget(m_btnUpdateName);
  nameRow->addWidget(m_btnDelete);
  layout->addLayout(nameRow);
  auto* coordinateRow = new QHBoxLayout;
  m_txtCoordinates = new QLineEdit(w);
  m_txtCoordinates->setReadOnly(true);
  m_btnRefresh = new QPushButton("Refresh", w);
  coordinateRow->addWidget(m_txtCoordinates, 1);
  coordinateRow->addWidget(m_btnRefresh);
  layout->addLayout(coordinateRow);
  connect(m_btnUpdateName, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnUpdateName();
  });
  connect(m_btnDelete, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnDelete();
  });
  connect(m_btnRefresh, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnRefresh();
  });
  w->resize(620, 300);
}

std::vector<int> WndLocationFavorites::SelectedRows() const { return SelectedListRows(m_tblFavorites); }

std::string WndLocationFavorites::NameText() const { return m_txtName->text().toStdString(); }

void WndLocationFavorites::SetNameText(const std::string& text) { m_txtName->setText(QString::fromStdString(text)); }

void WndLocationFavorites::SetCoordinatesText(const std::string& text) {
  m_txtCoordinates->setText(QString::fromStdString(text));
}

void WndLocationFavorites::EnableSelectionButtons(bool enabled) {
  m_btnDelete->setEnabled(enabled);
  m_btnUpdateName->setEnabled(enabled);
}

void WndLocationFavorites::ReloadTable() {
  if (!m_pDlg) return;
  m_bReloading = true;
  const std::vector<MyItemLocationFavorite>& rows = m_pDlg->Rows();
  m_tblFavorites->clearContents();
  m_tblFavorites->setRowCount(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const MyItemLocationFavorite& row = rows[i];
    const std::string cells[] = {FormatText("%i", row.Num + 1),
                                 row.Name,
                                 CLocationFavoritesDlg::FormatRA(row.RA),
                                 CLocationFavoritesDlg::FormatDec(row.Dec),
                                 FormatText("%.2f", row.Alt),
                                 FormatText("%.2f", row.Az)};
    SetListRow(m_tblFavorites, static_cast<int>(i), cells);
  }
  m_tblFavorites->clearSelection();
  m_bReloading = false;
  EnableSelectionButtons(false);
}
