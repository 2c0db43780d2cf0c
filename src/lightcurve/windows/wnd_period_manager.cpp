// The period manager window.
#include "lightcurve/windows/wnd_period_manager.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/list_table.h"
#include "core/windows/my_window.h"

// Shows the period slots in a table and turns button and check box clicks into calls on
// CPeriodManagerDlg. Data returns by the view methods: ReloadTable copies the logic's rows into
// cells, and ShowSubtractMode sets the boxes from a single mode value. windowDidLoad therefore
// builds widgets, logic and connections in that order before it lets the logic initialise.
WndPeriodManager::WndPeriodManager(std::string windowNibName, std::unique_ptr<PeriodWindowsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndPeriodManager::~WndPeriodManager() = default;

void WndPeriodManager::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  _tablePeriods = new QTableWidget(w);
  SetUpListTable(_tablePeriods, kPeriodManagerColumns);
  // Follows SetUpListTable so that this selection mode is the one that stays; a slot is picked by
  // its button, not by its row.
  _tablePeriods->setSelectionMode(QAbstractItemView::NoSelection);
  layout->addWidget(_tablePeriods);
  auto* buttons = new QGridLayout();
  _btnUpdateP1 = new QPushButton("Update P1", w);
  _btnUpdateP2 = new QPushButton("Update P2", w);
  _btnLoadP1 = new QPushButton("Load P1", w);
  _btnLoadP2 = new QPushButton("Load P2", w);
  buttons->addWidget(_btnUpdateP1, 0, 0);
  buttons->addWidget(_btnLoadP1, 0, 1);
  buttons->addWidget(_btnUpdateP2, 1, 0);
  buttons->addWidget(_btnLoadP2, 1, 1);
  layout->addLayout(buttons);
  auto* choices = new QHBoxLayout();
  _chkNoSub = new QCheckBox("No Subtraction", w);
  _chkSub1 = new QCheckBox("Subtract P1", w);
  _chkSub2 = new QCheckBox("Subtract P2", w);
  _chkSubBoth = new QCheckBox("Subtract Both", w);
  for (QCheckBox* box : {_chkNoSub.data(), _chkSub1.data(), _chkSub2.data(), _chkSubBoth.data()}) {
    choices->addWidget(box);
  }
  layout->addLayout(choices);
  w->resize(520, 220);
  w->setFrameAutosaveName("autosave_wnd_period_manager");

  m_pDlg = std::make_unique<CPeriodManagerDlg>(*m_pHost, this);
  m_pDlg->SetWnd(this);
  connect(_btnUpdateP1, &QPushButton::clicked, this, [this] { if (m_pDlg) m_pDlg->OnUpdateP1(); });
  connect(_btnUpdateP2, &QPushButton::clicked, this, [this] { if (m_pDlg) m_pDlg->OnUpdateP2(); });
  connect(_btnLoadP1, &QPushButton::clicked, this, [this] { if (m_pDlg) m_pDlg->OnLoadP1(); });
  connect(_btnLoadP2, &QPushButton::clicked, this, [this] { if (m_pDlg) m_pDlg->OnLoadP2(); });
  const std::pair<QCheckBox*, int32_t> modes[] = {
      {_chkNoSub, kSubtractNone}, {_chkSub1, kSubtractP1}, {_chkSub2, kSubtractP2}, {_chkSubBoth, kSubtractBoth}};
  // The init-capture copies the mode into the lambda, which outlives the local array; a structured
  // binding can't be captured by plain name before C++20.
  for (const auto& [box, mode] : modes) {
    // clicked, not toggled: the logic sets every box back from the mode it keeps.
    connect(box, &QCheckBox::clicked, this, [this, mode = mode] { if (m_pDlg) m_pDlg->SetSubtractMode(mode); });
  }
  // Runs last: m_pDlg is already assigned, so a ReloadTable call made from here gets past its null
  // check, which it would not do from the logic's constructor.
  m_pDlg->OnInitDialog();
}

void WndPeriodManager::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndPeriodManager::ReloadTable() {
  if (!_tablePeriods || !m_pDlg) return;
  const std::vector<MyItemPeriodManager>& rows = m_pDlg->Rows();
  FillListTable(_tablePeriods, rows.size(), [&rows](size_t row, int column) {
    const MyItemPeriodManager& item = rows[row];
    // The case numbers are table positions, so a change of order in kPeriodManagerColumns has to
    // be matched here. Any column after 2 shows RMSE_Current.
    switch (column) {
      case 0: return item.Num;
      case 1: return item.Period;
      case 2: return item.RMSE_Previous;
      default: return item.RMSE_Current;
    }
  });
}

// Makes four independent check boxes act as one choice: kSubtractP2 ticks _chkSub2 and clears the
// other three. A mode equal to none of the four constants clears them all.
void WndPeriodManager::ShowSubtractMode(int32_t mode) {
  if (_chkNoSub) _chkNoSub->setChecked(mode == kSubtractNone);
  if (_chkSub1) _chkSub1->setChecked(mode == kSubtractP1);
  if (_chkSub2) _chkSub2->setChecked(mode == kSubtractP2);
  if (_chkSubBoth) _chkSubBoth->setChecked(mode == kSubtractBoth);
}
