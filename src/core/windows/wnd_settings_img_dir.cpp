// The output-folder settings window.
#include "core/windows/wnd_settings_img_dir.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"

// Lays out the output-folder settings and ties them to a logic object that makes the decisions. A
// click calls the matching handler of that object, which can answer through ShowControls with a
// whole set of check and enable states. The window keeps no settings of its own beyond what its
// widgets show.
WndSettingsImgDir::WndSettingsImgDir(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndSettingsImgDir::~WndSettingsImgDir() = default;

void WndSettingsImgDir::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  // The controls have to exist before the logic is created, because ShowControls and the text
  // methods use them unchecked.
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_pDlgSettingsImgDir = std::make_unique<CSettingsImgDirDlg>(this);
  m_pDlgSettingsImgDir->SetWnd(this);
  m_pDlgSettingsImgDir->Init();
}

void WndSettingsImgDir::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  m_chkAdjacent = new QCheckBox("Next to the input folder", w);
  m_chkInside = new QCheckBox("Inside an \"out\" folder of the input folder", w);
  m_chkAppend = new QCheckBox("Append the process id to the folder name", w);
  m_chkCustom = new QCheckBox("Below a custom folder", w);
  m_txtPathCustom = new QLineEdit(w);
  m_btnBrowse = new QPushButton("Browse...", w);
  m_chkAuto = new QCheckBox("Start Express processing automatically", w);
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnOK = new QPushButton("OK", w);

  // The row number advances after each full line, giving rows 0 to 6. The path field and its
  // button share row 4, so only the button's call increments it.
  int row = 0;
  grid->addWidget(m_chkAdjacent, row++, 0, 1, 2);
  grid->addWidget(m_chkInside, row++, 0, 1, 2);
  grid->addWidget(m_chkAppend, row++, 0, 1, 2);
  grid->addWidget(m_chkCustom, row++, 0, 1, 2);
  grid->addWidget(m_txtPathCustom, row, 0);
  grid->addWidget(m_btnBrowse, row++, 1);
  grid->addWidget(m_chkAuto, row++, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {m_btnCancel, m_btnOK}) buttons->addWidget(button);
  grid->addLayout(buttons, row++, 0, 1, 2);
  w->resize(460, 240);

  // The handlers capture this and read the logic pointer at the click, which is why they can be
  // connected before the logic exists. They use clicked, which Qt emits for user action but not
  // for setChecked, so ShowControls does not call back into the logic.
  connect(m_chkAdjacent, &QCheckBox::clicked, this, [this] { m_pDlgSettingsImgDir->OnAdjacent(); });
  connect(m_chkInside, &QCheckBox::clicked, this, [this] { m_pDlgSettingsImgDir->OnInside(); });
  connect(m_chkCustom, &QCheckBox::clicked, this, [this] { m_pDlgSettingsImgDir->OnCustomLocation(); });
  connect(m_chkAppend, &QCheckBox::clicked, this, [this] { m_pDlgSettingsImgDir->OnAppend(); });
  connect(m_chkAuto, &QCheckBox::clicked, this, [this] { m_pDlgSettingsImgDir->OnAuto(); });
  connect(m_btnBrowse, &QPushButton::clicked, this, [this] { m_pDlgSettingsImgDir->OnBrowse(); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { m_pDlgSettingsImgDir->OnOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { m_pDlgSettingsImgDir->CloseWnd(); });
}

void WndSettingsImgDir::doClose() {
  // The logic goes first, while the widgets it reaches through the view are still there.
  m_pDlgSettingsImgDir.reset();
  MyWindowController::doClose();
}

void WndSettingsImgDir::ShowControls(const IMG_DIR_CONTROLS& controls) {
  m_chkAdjacent->setChecked(controls.adjacent);
  m_chkInside->setChecked(controls.inside);
  m_chkCustom->setChecked(controls.custom);
  m_chkAppend->setChecked(controls.append);
  m_chkAppend->setEnabled(controls.appendEnabled);
  m_chkAuto->setChecked(controls.autoExpress);
  // The path field and the browse button share one flag, so they are usable or greyed together.
  m_txtPathCustom->setEnabled(controls.customEnabled);
  m_btnBrowse->setEnabled(controls.customEnabled);
}

std::string WndSettingsImgDir::GetCustomDirText() const { return m_txtPathCustom->text().toStdString(); }

void WndSettingsImgDir::SetCustomDirText(const std::string& text) {
  m_txtPathCustom->setText(QString::fromStdString(text));
}

// When the chooser returns no folder the result is an empty string, which callers must take as no
// choice.
std::string WndSettingsImgDir::ChooseFolder() { return FileChooser::browseForDirectory().value_or(std::string()); }
