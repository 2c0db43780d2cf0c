// The drizzle settings window.
#include "processing/windows/wnd_drizzle.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <utility>

#include "core/window_catalog.h"

namespace {

// Offers four drizzle settings as pop-ups and hands each choice to CDrizzleDlg as soon as it is
// made. Unlike a logic object that drives a view, this one is given only the host, so the window
// has to pull the indices from it with FillControls. Entries are matched by position throughout,
// which ties the item lists to the indices the logic returns and receives. OK closes the window
// only if the logic agrees, while Cancel closes it without asking.
QComboBox* DrizzlePopup(QWidget* parent, const std::vector<std::string>& items) {
  auto* combo = new QComboBox(parent);
  for (const std::string& item : items) combo->addItem(QString::fromStdString(item));
  return combo;
}

}  // namespace

WndDrizzle::WndDrizzle(std::string windowNibName, std::unique_ptr<DrizzleDlgHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndDrizzle::~WndDrizzle() = default;

void WndDrizzle::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  // Can run before the logic exists because the item lists come from static functions of
  // CDrizzleDlg.
  BuildControls();
  w->setFrameAutosaveName("autosave_wnd_drizzle");
  // The host pointer may be null here, since the constructor's default is no host.
  m_pDlg = std::make_unique<CDrizzleDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->OnInitDialog();
  // Comes after OnInitDialog so that the pop-ups show the initialised values and not the first
  // entry of each list.
  FillControls();
}

void WndDrizzle::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  m_comboReference = DrizzlePopup(w, CDrizzleDlg::ReferenceItems());
  m_comboMethod = DrizzlePopup(w, CDrizzleDlg::MethodItems());
  m_comboOutput = DrizzlePopup(w, CDrizzleDlg::OutputItems());
  m_comboScale = DrizzlePopup(w, CDrizzleDlg::ScaleItems());
  m_btnOK = new QPushButton("OK", w);
  m_btnCancel = new QPushButton("Cancel", w);
  int row = 0;
  for (const auto& [label, combo] : {std::pair<const char*, QComboBox*>{"Reference", m_comboReference},
                                     {"Method", m_comboMethod},
                                     {"Output", m_comboOutput},
                                     {"Scale", m_comboScale}}) {
    grid->addWidget(new QLabel(label, w), row, 0);
    grid->addWidget(combo, row++, 1);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnOK);
  grid->addLayout(buttons, row, 0, 1, 2);
  w->resize(300, 170);

  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
  // The handlers take no index from the signal but read it from the pop-up, so they can also be
  // called directly and still act on what is shown.
  connect(m_comboReference, &QComboBox::activated, this, [this] { onPopupReference(); });
  connect(m_comboMethod, &QComboBox::activated, this, [this] { onPopupMethod(); });
  connect(m_comboOutput, &QComboBox::activated, this, [this] { onPopupOutput(); });
  connect(m_comboScale, &QComboBox::activated, this, [this] { onPopupScale(); });
}

void WndDrizzle::FillControls() {
  if (!m_pDlg) return;
  // Silences the four pop-ups until the function returns, so that showing the logic's values
  // cannot be taken for a change by a listener.
  const QSignalBlocker b1(m_comboReference), b2(m_comboMethod), b3(m_comboOutput), b4(m_comboScale);
  m_comboReference->setCurrentIndex(m_pDlg->ReferenceIndex());
  m_comboMethod->setCurrentIndex(m_pDlg->MethodIndex());
  m_comboOutput->setCurrentIndex(m_pDlg->OutputIndex());
  m_comboScale->setCurrentIndex(m_pDlg->ScaleIndex());
}

void WndDrizzle::onOK() {
  // The outcome is tested after OnOK has returned, so the close is requested when the logic has
  // finished. With any other outcome the window stays open and the choices remain visible.
  if (m_pDlg && m_pDlg->OnOK() == CDrizzleDlg::Outcome::kClose) requestClose();
}

// The logic is not told about the cancel, although the choices made so far have already been
// passed to it by the pop-up handlers.
void WndDrizzle::onCancel() { requestClose(); }

void WndDrizzle::onPopupReference() {
  if (m_pDlg) m_pDlg->OnReferenceChanged(m_comboReference->currentIndex());
}

void WndDrizzle::onPopupMethod() {
  if (m_pDlg) m_pDlg->OnMethodChanged(m_comboMethod->currentIndex());
}

void WndDrizzle::onPopupOutput() {
  if (m_pDlg) m_pDlg->OnOutputChanged(m_comboOutput->currentIndex());
}

void WndDrizzle::onPopupScale() {
  // Passes the position in ScaleItems, not the scale itself: picking the second entry sends 1.
  // Reordering that list changes what an index means.
  if (m_pDlg) m_pDlg->OnScaleChanged(m_comboScale->currentIndex());
}
