// The merge window.
#include "processing/windows/wnd_merge_images.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "core/window_catalog.h"

// Edits one value, the maximum delta time in seconds, and hands it to the logic as text. Loading
// builds the controls, then the logic on the host's raw pointer, and then fills the box from what
// the logic shows. OK passes the typed text over and closes only on the outcome kClose; Cancel
// closes without consulting the logic.
WndMergeImages::WndMergeImages(std::string windowNibName, std::unique_ptr<MergeImagesDlgHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndMergeImages::~WndMergeImages() = default;

void WndMergeImages::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName("autosave_wnd_merge_images");
  m_pDlg = std::make_unique<CMergeImagesDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->OnInitDialog();
  // Read after OnInitDialog, so the box shows the text the logic holds once it has been
  // initialised.
  m_txtMaxDeltaTime->setText(QString::fromStdString(m_pDlg->ShownDeltaTime()));
}

void WndMergeImages::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  m_txtMaxDeltaTime = new QLineEdit(w);
  m_btnOK = new QPushButton("OK", w);
  m_btnCancel = new QPushButton("Cancel", w);
  grid->addWidget(new QLabel("Maximum delta time", w), 0, 0);
  grid->addWidget(m_txtMaxDeltaTime, 0, 1);
  grid->addWidget(new QLabel("seconds", w), 0, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnOK);
  grid->addLayout(buttons, 1, 0, 1, 3);
  w->resize(320, 90);
  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
}

void WndMergeImages::onOK() {
  // Text is passed unparsed; any outcome but kClose leaves the window open with the typing intact.
  if (m_pDlg && m_pDlg->OnOK(m_txtMaxDeltaTime->text().toStdString()) == CMergeImagesDlg::Outcome::kClose) {
    requestClose();
  }
}

void WndMergeImages::onCancel() { requestClose(); }
