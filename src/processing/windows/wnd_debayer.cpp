// The debayer settings window.
#include "processing/windows/wnd_debayer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <utility>

#include "core/window_catalog.h"
#include "processing/windows/settings_button_row.h"

namespace {

// Shows the debayer choices in three pop-ups and a box, and forwards each user action to
// CDebayerDlg, which answers by calling ShowControls with a full record. FillPopup rebuilds a list
// only when its number of items has changed, as on the first fill from empty, and otherwise just
// moves the selection. The controls are built before the logic, which receives this window as its
// view. The logic reaches the image list and the run through this class, which passes those calls
// to the host.
void FillPopup(QComboBox* combo, const std::vector<std::string>& items, int selected) {
  const QSignalBlocker block(combo);
  if (combo->count() != static_cast<int>(items.size())) {
    combo->clear();
    for (const std::string& item : items) combo->addItem(QString::fromStdString(item));
  }
  combo->setCurrentIndex(selected);
}

}  // namespace

WndDebayer::WndDebayer(std::string windowNibName, std::unique_ptr<DebayerDlgHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndDebayer::~WndDebayer() = default;

void WndDebayer::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName("autosave_wnd_debayer");
  // The logic gets the view but not the host, so it depends on GetImageListCount and
  // StartDebayerRun below for everything the host provides.
  m_pDlgDebayer = std::make_unique<CDebayerDlg>(this);
  m_pDlgDebayer->SetWnd(this);
  m_pDlgDebayer->Init();
}

void WndDebayer::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  m_comboPattern = new QComboBox(w);
  m_comboOutput = new QComboBox(w);
  m_comboMode = new QComboBox(w);
  m_chkUnique = new QCheckBox("Unique to this observatory", w);
  m_btnDefaults = new QPushButton("Defaults", w);
  m_btnSave = new QPushButton("Save", w);
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnOK = new QPushButton("OK", w);
  m_txtInfo = new QTextEdit(w);
  m_txtInfo->setReadOnly(true);
  m_txtInfo->setPlainText(
      "Auto takes the pattern from each image's BAYERPAT card. Split RGB writes one image per colour, "
      "Combined Luminance one grey image, Only G the green plane.");
  int row = 0;
  // Only the first entry names the pair type. That fixes the type of the list, and the bare braces
  // after it are converted to the same type.
  for (const auto& [label, combo] : {std::pair<const char*, QComboBox*>{"Bayer pattern", m_comboPattern},
                                     {"Output", m_comboOutput},
                                     {"Method", m_comboMode}}) {
    grid->addWidget(new QLabel(label, w), row, 0);
    grid->addWidget(combo, row++, 1);
  }
  grid->addWidget(m_chkUnique, row++, 0, 1, 2);
  grid->addWidget(m_txtInfo, row++, 0, 1, 2);
  grid->addLayout(SettingsButtonRow(m_btnDefaults, m_btnSave, m_btnCancel, m_btnOK), row, 0, 1, 2);
  w->resize(380, 300);

  // The activated signal comes from a user's choice and not from setCurrentIndex, so ShowControls
  // does not trigger it. It also fires when the entry already shown is picked again, so the logic
  // can receive an unchanged index.
  connect(m_comboPattern, &QComboBox::activated, this, [this](int index) {
    if (m_pDlgDebayer) m_pDlgDebayer->OnPattern(index);
  });
  connect(m_comboOutput, &QComboBox::activated, this, [this](int index) {
    if (m_pDlgDebayer) m_pDlgDebayer->OnOutput(index);
  });
  connect(m_comboMode, &QComboBox::activated, this, [this](int index) {
    if (m_pDlgDebayer) m_pDlgDebayer->OnMode(index);
  });
  // The new state of the box is not passed on. ShowControls later sets the box from
  // controls.unique, so the logic's record decides what is shown.
  connect(m_chkUnique, &QCheckBox::clicked, this, [this] {
    if (m_pDlgDebayer) m_pDlgDebayer->OnMakeUnique();
  });
  connect(m_btnDefaults, &QPushButton::clicked, this, [this] {
    if (m_pDlgDebayer) m_pDlgDebayer->OnLoadDefaults();
  });
  connect(m_btnSave, &QPushButton::clicked, this, [this] {
    if (m_pDlgDebayer) m_pDlgDebayer->OnSaveSettings();
  });
  // Neither Cancel nor OK closes the window here. The logic decides, and closes it by calling
  // CloseWindow.
  connect(m_btnCancel, &QPushButton::clicked, this, [this] {
    if (m_pDlgDebayer) m_pDlgDebayer->OnCancel();
  });
  connect(m_btnOK, &QPushButton::clicked, this, [this] {
    if (m_pDlgDebayer) m_pDlgDebayer->OnOK();
  });
}

void WndDebayer::doClose() {
  // Dropped before the base class closes the window, so a control signal arriving during the close
  // finds a null pointer and is ignored.
  m_pDlgDebayer.reset();
  MyWindowController::doClose();
}

void WndDebayer::ShowControls(const DEBAYER_CONTROLS& controls) {
  FillPopup(m_comboPattern, controls.patterns, controls.pattern);
  FillPopup(m_comboOutput, controls.outputs, controls.output);
  FillPopup(m_comboMode, controls.modes, controls.mode);
  m_chkUnique->setChecked(controls.unique);
}

// Closing leads to doClose, which destroys the logic, so a method of the logic that calls this
// should not rely on its own members afterwards.
void WndDebayer::CloseWindow() { requestClose(); }

// Without a host the list counts as empty: the logic sees 0 images, not an error.
int WndDebayer::GetImageListCount() const { return m_pHost ? m_pHost->GetImageListCount() : 0; }

void WndDebayer::StartDebayerRun() {
  // Does nothing when no host was given, and the caller is not told.
  if (m_pHost) m_pHost->StartDebayerRun();
}
