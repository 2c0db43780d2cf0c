// The select-by-filter window.
#include "image/windows/wnd_select_by_filter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/window_catalog.h"

// Lists the filter names in a pop-up and hands the user's choices to a CSelectByFilterDlg, which
// does the selecting. windowDidLoad creates that logic object before the controls and refreshes
// last, because the refresh needs both. A click runs from a button's lambda to a handler and on to
// m_pDlg; a refresh or an automatic RGB run brings its result back into the pop-up. doClose drops
// the logic object first, so the handlers test m_pDlg and do nothing once it is gone.
WndSelectByFilter::WndSelectByFilter(std::string windowNibName, std::unique_ptr<SelectByFilterHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndSelectByFilter::~WndSelectByFilter() = default;

void WndSelectByFilter::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  window()->setFrameAutosaveName("autosave_wnd_select_by_filter");
  CImageManagerDlg* list = m_pHost ? m_pHost->GetImageList() : nullptr;
  // m_emptyList keeps the reference valid when there is no host or no list. The window goes on
  // owning the host, which is declared before m_pDlg and so is destroyed after it.
  m_pDlg = std::make_unique<CSelectByFilterDlg>(list ? *list : m_emptyList, m_pHost.get());
  m_pDlg->SetWnd(this);
  buildControls();
  refreshFilters();
}

void WndSelectByFilter::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndSelectByFilter::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  m_comboFilter = new QComboBox(w);
  // QComboBox emits activated only for a choice by the user, so the setCurrentIndex calls in
  // refreshFilters and onAutoRGB do not start a selection.
  connect(m_comboFilter, &QComboBox::activated, this, [this](int index) { onPopUpFilter(index); });
  auto* top = new QGridLayout;
  top->addWidget(m_comboFilter, 0, 0);
  btnRefresh = new QPushButton("Refresh", w);
  connect(btnRefresh, &QPushButton::clicked, this, [this] { onRefresh(); });
  top->addWidget(btnRefresh, 0, 1);
  btnApplySelection = new QPushButton("Apply Selection", w);
  connect(btnApplySelection, &QPushButton::clicked, this, [this] { onApplySelection(); });
  top->addWidget(btnApplySelection, 0, 2);
  layout->addLayout(top);

  auto* channels = new QGridLayout;
  // Each row points at the member that receives its button, so the loop below fills
  // btnApplyLuminance and the others through the pointer.
  const struct {
    QPointer<QPushButton>* button;
    const char* title;
    ColorChannel channel;
  } kChannelButtons[] = {{&btnApplyLuminance, "Luminance", ColorChannel::kLuminance},
                         {&btnApplyRed, "Red", ColorChannel::kRed},
                         {&btnApplyGreen, "Green", ColorChannel::kGreen},
                         {&btnApplyBlue, "Blue", ColorChannel::kBlue}};
  int column = 0;
  for (const auto& b : kChannelButtons) {
    *b.button = new QPushButton(b.title, w);
    // The lambda captures this copy by value, since it runs long after the table and the loop
    // variable are gone.
    const ColorChannel channel = b.channel;
    connect(*b.button, &QPushButton::clicked, this, [this, channel] { onApplyChannel(channel); });
    channels->addWidget(*b.button, 0, column++);
  }
  btnAutoRGB = new QPushButton("Auto RGB", w);
  connect(btnAutoRGB, &QPushButton::clicked, this, [this] { onAutoRGB(); });
  channels->addWidget(btnAutoRGB, 1, 0, 1, 4);
  layout->addLayout(channels);
}

// Gives null for an unknown action, and also for a known one until buildControls has run.
QPushButton* WndSelectByFilter::button(const std::string& action) const {
  if (action == "onRefresh") return btnRefresh;
  if (action == "onApplySelection") return btnApplySelection;
  if (action == "onApplyLuminance") return btnApplyLuminance;
  if (action == "onApplyRed") return btnApplyRed;
  if (action == "onApplyGreen") return btnApplyGreen;
  if (action == "onApplyBlue") return btnApplyBlue;
  if (action == "onAutoRGB") return btnAutoRGB;
  return nullptr;
}

void WndSelectByFilter::refreshFilters() {
  if (!m_pDlg || !m_comboFilter) return;
  m_pDlg->RefreshFilters();
  // Emptied first so that names do not pile up. The entries keep the order of GetFilters, and
  // their index is what onPopUpFilter passes on.
  m_comboFilter->clear();
  for (const std::string& name : m_pDlg->GetFilters()) m_comboFilter->addItem(QString::fromStdString(name));
  if (m_comboFilter->count() > 0) m_comboFilter->setCurrentIndex(0);
}

void WndSelectByFilter::onPopUpFilter(int index) {
  if (!m_pDlg) return;
  m_pDlg->SetSelectedIndex(index);
  m_pDlg->SelectFilter();
}

// Takes the same way as a choice in the pop-up, so the current entry can be applied again. The
// index is -1 when nothing is selected.
void WndSelectByFilter::onApplySelection() { onPopUpFilter(m_comboFilter ? m_comboFilter->currentIndex() : -1); }

void WndSelectByFilter::onApplyChannel(ColorChannel channel) {
  if (m_pDlg) m_pDlg->ApplyChannel(channel);
}

void WndSelectByFilter::onAutoRGB() {
  if (!m_pDlg) return;
  m_pDlg->AutoRGB();
  // A negative index leaves the pop-up as it was.
  if (m_comboFilter && m_pDlg->GetSelectedIndex() >= 0) m_comboFilter->setCurrentIndex(m_pDlg->GetSelectedIndex());
}
