// The image statistics window.
#include "astrometry/windows/wnd_img_stats.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "core/window_catalog.h"

WndImgStats::WndImgStats(std::string windowNibName, std::unique_ptr<ImgStatsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndImgStats::~WndImgStats() = default;

// The controls must exist before the dialog logic is created, because it receives this window as
// its view and OnLoad may fill them. The autosave name follows BuildControls, whose resize would
// otherwise override any frame it restores.
void WndImgStats::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_pDlg = std::make_unique<CImgStatsDlg>(this, m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->OnLoad();
}

void WndImgStats::BuildControls() {
  MyWindow* w = window();
  // The widgets are children of the window, so Qt deletes them with it and the member pointers own
  // nothing.
  auto* form = new QFormLayout(w);
  m_txtMaxStars = new QLineEdit(w);
  m_comboStarSelection = new QComboBox(w);
  m_progress = new QProgressBar(w);
  m_btnStart = new QPushButton("Start", w);
  form->addRow("Max Stars", m_txtMaxStars);
  form->addRow("Star Selection", m_comboStarSelection);
  form->addRow(m_progress);
  form->addRow(m_btnStart);
  w->resize(320, 150);

  connect(m_btnStart, &QPushButton::clicked, this, [this] { onStart(); });
  // Qt emits activated only for a user's choice, so filling the list in SetSelectionItems does not
  // trigger this handler.
  connect(m_comboStarSelection, &QComboBox::activated, this, [this] { onPopUpStarSelection(); });
}

void WndImgStats::onStart() {
  // The logic exists only between windowDidLoad and doClose, hence the null test.
  if (m_pDlg) m_pDlg->OnStart();
}

void WndImgStats::doClose() {
  // Destroyed before the base class closes the window, because the logic holds plain pointers to
  // this object and to the host.
  m_pDlg.reset();
  MyWindowController::doClose();
}

std::string WndImgStats::GetMaxStarsText() const { return m_txtMaxStars->text().toStdString(); }

void WndImgStats::SetMaxStarsText(const std::string& text) { m_txtMaxStars->setText(QString::fromStdString(text)); }

void WndImgStats::SetSelectionItems(const std::vector<std::string>& items, int selected) {
  m_comboStarSelection->clear();
  for (const std::string& item : items) m_comboStarSelection->addItem(QString::fromStdString(item));
  // An index outside the list selects nothing: with three items, 3 becomes -1, which
  // GetSelectedIndex then returns.
  m_comboStarSelection->setCurrentIndex(selected >= 0 && selected < static_cast<int>(items.size()) ? selected : -1);
}

int WndImgStats::GetSelectedIndex() const { return m_comboStarSelection->currentIndex(); }

void WndImgStats::SetStartTitle(const std::string& title) { m_btnStart->setText(QString::fromStdString(title)); }

void WndImgStats::RaiseProgress(double percent) {
  const int value = std::clamp(static_cast<int>(percent), 0, 100);
  // The bar never moves back here: after 40, a report of 35.8 is cut to 35 and leaves 40 showing.
  // Only ResetProgress lowers it, so a new run needs that call first.
  m_progress->setValue(std::max(m_progress->value(), value));
}

void WndImgStats::ResetProgress() {
  m_progress->setRange(0, 100);
  m_progress->setValue(0);
}
