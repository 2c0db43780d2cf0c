// The major-body list of the JPL Horizons window.
#include "orbits/windows/wnd_jpl_major_body.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"

namespace {

// Shows the major bodies in a read-only table that is refilled whenever the name or alias field
// changes. CJPLMajorBodyDlg loads and filters the bodies; ApplyFilter keeps the filtered result in
// m_vecItemsForDisplay and writes it out in the same order. A table row is therefore also an index
// into that vector, which is how the context menu finds the identifier to apply. Sorting the table
// itself would break this link.
QTableWidgetItem* MajorBodyCell(const QString& text, bool centred) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  if (centred) item->setTextAlignment(Qt::AlignCenter);
  return item;
}

}  // namespace

WndJPLMajorBody::WndJPLMajorBody(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndJPLMajorBody::~WndJPLMajorBody() = default;

void WndJPLMajorBody::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->resize(620, 420);
  auto* layout = new QVBoxLayout(w);
  auto* filters = new QHBoxLayout;
  m_txtName = new QLineEdit(w);
  m_txtAlias = new QLineEdit(w);
  filters->addWidget(new QLabel("Name", w));
  filters->addWidget(m_txtName, 1);
  filters->addWidget(new QLabel("Alias", w));
  filters->addWidget(m_txtAlias, 1);
  layout->addLayout(filters);
  m_tableMB = new QTableWidget(w);
  m_tableMB->setColumnCount(4);
  m_tableMB->setHorizontalHeaderLabels({"Num", "Ident", "Name", "Alias"});
  m_tableMB->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_tableMB->verticalHeader()->setVisible(false);
  m_tableMB->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(m_tableMB, 1);
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  // ApplyFilter uses the dialog unchecked, so neither field may be changed in this method before
  // the dialog is created below.
  connect(m_txtName, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
  connect(m_txtAlias, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
  connect(m_tableMB, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The row is taken before the menu opens. Below the last row rowAt gives -1, which
    // onMenuApplyTargetID ignores; a dismissed menu returns null and so never equals the entry.
    const int row = m_tableMB->rowAt(at.y());
    QMenu menu;
    QAction* apply = menu.addAction("Apply Target ID");
    if (menu.exec(m_tableMB->viewport()->mapToGlobal(at)) == apply) onMenuApplyTargetID(row);
  });
  m_pDlgJPLMajorBody = std::make_unique<CJPLMajorBodyDlg>();
  m_pDlgJPLMajorBody->SetWnd(this);
  // The first ApplyFilter needs the loaded bodies; with both fields empty it gives the table its
  // initial content.
  m_pDlgJPLMajorBody->Load();
  ApplyFilter();
}

void WndJPLMajorBody::ApplyFilter() {
  m_vecItemsForDisplay =
      m_pDlgJPLMajorBody->Filtered(m_txtName->text().toStdString(), m_txtAlias->text().toStdString());
  // Going through zero rows deletes the old cells and drops the selection, which would otherwise
  // stay on the same row number and mark a different body.
  m_tableMB->setRowCount(0);
  m_tableMB->setRowCount(static_cast<int>(m_vecItemsForDisplay.size()));
  for (int row = 0; row < static_cast<int>(m_vecItemsForDisplay.size()); ++row) {
    const JPL_MAJORBODY& body = m_vecItemsForDisplay[static_cast<size_t>(row)];
    // Num is the place in the filtered list, not a property of the body: the third match shows 3
    // whatever its identifier, and may show 1 under a narrower filter.
    m_tableMB->setItem(row, 0, MajorBodyCell(QString::number(row + 1), true));
    m_tableMB->setItem(row, 1, MajorBodyCell(QString::number(body.identifier), false));
    m_tableMB->setItem(row, 2, MajorBodyCell(QString::fromLatin1(body.name).trimmed(), false));
    m_tableMB->setItem(row, 3, MajorBodyCell(QString::fromLatin1(body.alias).trimmed(), false));
  }
}

void WndJPLMajorBody::onMenuApplyTargetID(int row) {
  // Covers the -1 of a click outside the rows as well as a row past the end of the list.
  if (row < 0 || row >= static_cast<int>(m_vecItemsForDisplay.size())) return;
  m_pDlgJPLMajorBody->ApplyTargetID(m_vecItemsForDisplay[static_cast<size_t>(row)].identifier);
}
