// The channel-selection window.
#include "viewer/windows/wnd_channel_select.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cstdio>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/list_table.h"
#include "ui/windows/double_clicked_slider.h"

namespace {

// Turns the user's work on a channel table, four factor sliders and a few buttons into calls on
// CChannelSelectDlg, which reaches the window back through the ChannelSelectWindow interface.
// Controls are built first and the logic after them, so handlers test m_pDlg and do nothing while
// it is null, both during loading and after doClose. Slider moves go through onHScroll, which
// sends all four factors together and then asks the host to redraw the viewer.
constexpr int kFactorSliderMax = 2000;
// Positions are thousandths of a factor: 0 gives 0.000, 1000 leaves a factor of 1.000 and 2000
// gives 2.000.
constexpr int kFactorSliderNeutral = 1000;
// ReloadChannelTable fills its cells in this same order, so a change here needs the same change
// there.
constexpr const char* kChannelColumns[] = {"Channel", "Data", "State", "Avg", "Std"};
constexpr const char* kChannelFactorNames[4] = {"L", "R", "G", "B"};

}  // namespace

WndChannelSelect::WndChannelSelect(std::string windowNibName, std::unique_ptr<ChannelSelectHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndChannelSelect::~WndChannelSelect() = default;

void WndChannelSelect::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  buildControls();
  window()->setFrameAutosaveName("autosave_wnd_channel_select");
  m_pDlg = std::make_unique<CChannelSelectDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->SetWindow(this);
  // Needs m_pDlg. The null slider marks a call that no user action caused: the labels and the
  // logic get the starting factors, but the viewer is not redrawn.
  onHScroll(nullptr, false);
  m_pDlg->RefreshTable();
  m_chkAutoWhiteBalance->setChecked(m_pDlg->IsAutoWhiteBalance());
  m_btnReset->setEnabled(false);
  m_btnApply->setEnabled(false);
}

void WndChannelSelect::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  m_tblChannels = new QTableWidget(w);
  SetUpListTable(m_tblChannels, kChannelColumns);
  m_tblChannels->verticalHeader()->hide();
  layout->addWidget(m_tblChannels, 1);
  connect(m_tblChannels, &QTableWidget::itemSelectionChanged, this, [this] { tableViewSelectionDidChange(); });
  connect(m_tblChannels, &QTableWidget::cellDoubleClicked, this, [this] { onDoubleClickTableChannels(); });

  auto* grid = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    MySlider* slider = new MySlider(Qt::Horizontal, w);
    slider->setRange(0, kFactorSliderMax);
    // Set before valueChanged is connected, so the starting position does not reach onHScroll.
    slider->setValue(kFactorSliderNeutral);
    slider->installEventFilter(this);
    connect(slider, &QSlider::valueChanged, this, [this, slider] { onHScroll(slider, false); });
    m_sliders[static_cast<size_t>(i)] = slider;
    m_txtFactors[static_cast<size_t>(i)] = new QLabel(w);
    grid->addWidget(new QLabel(kChannelFactorNames[i], w), i, 0);
    grid->addWidget(slider, i, 1);
    grid->addWidget(m_txtFactors[static_cast<size_t>(i)], i, 2);
  }
  layout->addLayout(grid);
  m_chkAutoWhiteBalance = new QCheckBox("Automatic white balance", w);
  layout->addWidget(m_chkAutoWhiteBalance);
  // Qt has already flipped the box when clicked arrives, so the state is read back from the logic,
  // which has the last word. setChecked does not emit clicked, so this cannot call itself.
  connect(m_chkAutoWhiteBalance, &QCheckBox::clicked, this, [this] {
    if (!m_pDlg) return;
    m_pDlg->ToggleAutoWhiteBalance();
    m_chkAutoWhiteBalance->setChecked(m_pDlg->IsAutoWhiteBalance());
    if (m_pHost) m_pHost->RefreshImgViewer();
  });
  auto* buttons = new QHBoxLayout;
  m_btnApply = new QPushButton("Apply Current Image", w);
  m_btnReset = new QPushButton("Reset", w);
  m_btnMakeActive = new QPushButton("Make Active", w);
  buttons->addWidget(m_btnApply);
  buttons->addWidget(m_btnReset);
  buttons->addStretch(1);
  buttons->addWidget(m_btnMakeActive);
  layout->addLayout(buttons);
  connect(m_btnApply, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnApplyCurrentImage(firstSelectedRow());
  });
  connect(m_btnReset, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnReset(SelectedListRows(m_tblChannels));
  });
  connect(m_btnMakeActive, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnMakeActive(firstSelectedRow());
  });
  w->resize(460, 360);
}

// Returns -1 when nothing is selected; the callers hand that value on to the logic unchanged.
int WndChannelSelect::firstSelectedRow() const {
  const std::vector<int> rows = SelectedListRows(m_tblChannels);
  return rows.empty() ? -1 : rows.front();
}

void WndChannelSelect::tableViewSelectionDidChange() {
  // TakesPixels is static, so the selection can be judged even while m_pDlg is null.
  const bool takes = CChannelSelectDlg::TakesPixels(firstSelectedRow());
  m_btnApply->setEnabled(takes);
  m_btnReset->setEnabled(takes);
}

void WndChannelSelect::onDoubleClickTableChannels() {
  if (m_pDlg) m_pDlg->OnMakeActive(firstSelectedRow());
}

void WndChannelSelect::onHScroll(MySlider* slider, bool doubleClick) {
  if (!m_pDlg) return;
  if (slider && doubleClick) {
    // forcePos must not emit valueChanged here, or onHScroll would run a second time inside
    // itself.
    const QSignalBlocker block(slider);
    slider->forcePos(kFactorSliderNeutral);
  }
  double f[4];
  // All four sliders are read again whichever one moved, because SetFactors takes the full set. A
  // slider at 1250 gives 1.25 and the label "1.250".
  for (int i = 0; i < 4; ++i) {
    f[i] = m_sliders[static_cast<size_t>(i)]->value() / 1000.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", f[i]);
    m_txtFactors[static_cast<size_t>(i)]->setText(text);
  }
  m_pDlg->SetFactors(f[0], f[1], f[2], f[3]);
  if (slider && m_pHost) m_pHost->RefreshImgViewer();
}

bool WndChannelSelect::eventFilter(QObject* watched, QEvent* event) {
  if (MySlider* slider = DoubleClickedSlider(watched, event, m_sliders)) {
    onHScroll(slider, true);
    // True ends the event here, so the slider does not also handle the double click.
    return true;
  }
  return MyWindowController::eventFilter(watched, event);
}

void WndChannelSelect::ReloadChannelTable() {
  if (!m_pDlg || !m_tblChannels) return;
  // Read before the rows are rewritten, since it is the selection to put back afterwards.
  const std::vector<int> selected = SelectedListRows(m_tblChannels);
  m_rows.clear();
  for (const ChannelRow& row : m_pDlg->TableRows()) m_rows.push_back(MyChannelInfo::From(row));
  // Keeps itemSelectionChanged quiet during the refill, so Apply and Reset are not switched by
  // passing selection states.
  const QSignalBlocker block(m_tblChannels);
  m_tblChannels->setRowCount(static_cast<int>(m_rows.size()));
  for (size_t r = 0; r < m_rows.size(); ++r) {
    const MyChannelInfo& info = m_rows[r];
    const std::string cells[5] = {info.Channel, info.Data, info.State, info.Avg, info.Std};
    SetListRow(m_tblChannels, static_cast<int>(r), cells);
  }
  for (int row : selected) m_tblChannels->selectRow(row);
}

// The logic must go before the redraw is requested, otherwise the viewer would still find the old
// channel selection. The host outlives the logic, which holds a plain pointer to it.
void WndChannelSelect::doClose() {
  // From here on the renderer finds no channel selection and draws grey.
  m_pDlg.reset();
  if (m_pHost) m_pHost->RefreshImgViewer();
  MyWindowController::doClose();
}
