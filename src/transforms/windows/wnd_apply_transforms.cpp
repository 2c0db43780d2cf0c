// The apply-transforms window.
#include "transforms/windows/wnd_apply_transforms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/my_text_view.h"
#include "ui/my_submenu.h"
#include "ui/windows/menu_bar_release.h"
#include "ui/windows/my_menu_bar_view.h"

// Joins the widgets of the window to the CApplyTransformsDlg logic that does the work.
// windowDidLoad builds the controls, then the logic, then the connections; after that, clicks and
// menu actions go to the logic, which works on the window through the ApplyTransformsView methods.
// The constructor only stores the host, so there are no widgets and no logic until the window
// loads. doClose destroys the logic, and the handlers test for that before using it.
WndApplyTransforms::WndApplyTransforms(std::string windowNibName, std::unique_ptr<ApplyTransformsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndApplyTransforms::~WndApplyTransforms() = default;

void WndApplyTransforms::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->resize(820, 560);
  w->setFrameAutosaveName("autosave_wnd_apply_transforms");
  auto* grid = new QGridLayout(w);
  m_menuBar = new MyMenuBarView(w);
  MySubmenu* file = m_menuBar->addSubmenu("File");
  file->addMenuItem("Add Observations...", this, "onMenuFileAddObservations", false, true);
  file->addSeparator();
  file->addMenuItem("Save", this, "onMenuFileSave", false, true);
  MySubmenu* apply = m_menuBar->addSubmenu("Apply");
  apply->addMenuItem("Transformations", this, "onMenuApplyTransformations", false, true);
  grid->setMenuBar(m_menuBar);
  ReleaseMenuBarOnClose(this, m_menuBar);

  m_txtObservations = new MyTextView(w);
  m_txtObservations->setReadOnly(false);
  m_chkEmbedded = new QCheckBox("Coefficients embedded in the observations", w);
  m_chkFile = new QCheckBox("Coefficients file:", w);
  m_txtPath = new QLineEdit(w);
  m_btnBrowse = new QPushButton("Browse...", w);
  m_chkAppendNotes = new QCheckBox("Append instrumental values to the notes", w);
  m_chkShowOriginal = new QCheckBox("Show the input lines", w);
  m_comboMethod = new QComboBox(w);

  // The grid has four columns; the text and the embedded check box span them all, and the path
  // field takes the two between its check box and Browse.
  grid->addWidget(m_txtObservations, 0, 0, 1, 4);
  grid->addWidget(m_chkEmbedded, 1, 0, 1, 4);
  grid->addWidget(m_chkFile, 2, 0);
  grid->addWidget(m_txtPath, 2, 1, 1, 2);
  grid->addWidget(m_btnBrowse, 2, 3);
  grid->addWidget(m_chkAppendNotes, 3, 0, 1, 2);
  grid->addWidget(m_chkShowOriginal, 3, 2, 1, 2);
  grid->addWidget(new QLabel("Method:", w), 4, 0);
  grid->addWidget(m_comboMethod, 4, 1);
  // Only the text row stretches, so extra window height goes to the observations.
  grid->setRowStretch(0, 1);

  // The logic receives this window as its view, so all the controls must exist by now. The signals
  // are connected further down, so values set while it is being created reach no handler.
  m_filling = true;
  m_pDlgApplyTransforms = std::make_unique<CApplyTransformsDlg>(this, m_pHost.get());
  m_pDlgApplyTransforms->SetWnd(this);
  m_filling = false;

  // Looks the logic up at each signal instead of capturing the pointer, since doClose may have
  // destroyed it; the handlers do nothing on null.
  auto logic = [this] { return m_filling ? nullptr : m_pDlgApplyTransforms.get(); };
  // clicked comes from the user and not from setChecked, so ShowControls can set the boxes without
  // calling the logic back.
  connect(m_chkEmbedded, &QCheckBox::clicked, this, [logic] {
    if (auto* d = logic()) d->OnChkEmbedded();
  });
  connect(m_chkFile, &QCheckBox::clicked, this, [logic] {
    if (auto* d = logic()) d->OnChkFile();
  });
  connect(m_chkAppendNotes, &QCheckBox::clicked, this, [logic] {
    if (auto* d = logic()) d->OnChkAppend();
  });
  connect(m_chkShowOriginal, &QCheckBox::clicked, this, [logic] {
    if (auto* d = logic()) d->OnChkShowOriginal();
  });
  // Unlike clicked, this signal also fires when code changes the index, which is why
  // SetMethodItems blocks signals.
  connect(m_comboMethod, &QComboBox::currentIndexChanged, this, [logic](int index) {
    if (auto* d = logic()) d->OnPopUpMethod(index);
  });
  connect(m_btnBrowse, &QPushButton::clicked, this, [this] { onBrowse(); });
}

// The logic goes before the base class closes the window, while the host stays until the window
// object itself is destroyed.
void WndApplyTransforms::doClose() {
  // A download still queued holds only its own copies; its message finds no logic and is dropped.
  m_pDlgApplyTransforms.reset();
  MyWindowController::doClose();
}

// The names must match the action strings given to addMenuItem in windowDidLoad; any other name is
// ignored.
void WndApplyTransforms::performMenuAction(const std::string& action) {
  if (action == "onMenuFileAddObservations") onMenuFileAddObservations();
  if (action == "onMenuFileSave") onMenuFileSave();
  if (action == "onMenuApplyTransformations") onMenuApplyTransformations();
}

void WndApplyTransforms::onMenuFileAddObservations() {
  if (!m_pDlgApplyTransforms) return;
  const auto path = FileChooser::openFileType("txt", "Text Files");
  // Without a chosen path nothing is loaded and the text stays as it was.
  if (path) m_pDlgApplyTransforms->LoadObservationsFile(*path, true);
}

void WndApplyTransforms::onMenuFileSave() {
  if (!m_pDlgApplyTransforms) return;
  const auto path = FileChooser::saveFileType("txt", "Text files");
  if (path) m_pDlgApplyTransforms->SaveObservations(*path);
}

void WndApplyTransforms::onMenuApplyTransformations() {
  if (m_pDlgApplyTransforms) m_pDlgApplyTransforms->Apply();
}

// The chosen path goes to the logic, not straight into the path field.
void WndApplyTransforms::onBrowse() {
  if (!m_pDlgApplyTransforms) return;
  const auto path = FileChooser::openFileType("txt", "Text Files");
  if (path) m_pDlgApplyTransforms->SetCoefficientsPath(*path);
}

std::string WndApplyTransforms::GetObservationText() const { return m_txtObservations->toPlainText().toStdString(); }

void WndApplyTransforms::SetObservationText(const std::string& text) {
  m_txtObservations->setPlainText(QString::fromStdString(text));
}

// insertPlainText writes at the cursor and would replace a selection, so the cursor goes to the
// end first, which also drops the selection. The last step scrolls the new text into view.
void WndApplyTransforms::AppendObservationText(const std::string& text) {
  m_txtObservations->moveCursor(QTextCursor::End);
  m_txtObservations->insertPlainText(QString::fromStdString(text));
  m_txtObservations->moveCursor(QTextCursor::End);
  m_txtObservations->ensureCursorVisible();
}

std::string WndApplyTransforms::GetPathText() const { return m_txtPath->text().toStdString(); }

void WndApplyTransforms::SetPathText(const std::string& text) { m_txtPath->setText(QString::fromStdString(text)); }

// Clearing and refilling would change the index several times; with signals blocked, OnPopUpMethod
// hears of none of it. A selected value of -1 leaves no method chosen.
void WndApplyTransforms::SetMethodItems(const std::vector<std::string>& items, int selected) {
  const QSignalBlocker block(m_comboMethod);
  m_comboMethod->clear();
  for (const auto& item : items) m_comboMethod->addItem(QString::fromStdString(item));
  m_comboMethod->setCurrentIndex(selected);
}

// One flag enables both the path field and Browse, so the two cannot differ.
void WndApplyTransforms::ShowControls(bool embedded, bool fromFile, bool appendNotes, bool showOriginal,
                                      bool pathEnabled) {
  m_chkEmbedded->setChecked(embedded);
  m_chkFile->setChecked(fromFile);
  m_chkAppendNotes->setChecked(appendNotes);
  m_chkShowOriginal->setChecked(showOriginal);
  m_txtPath->setEnabled(pathEnabled);
  m_btnBrowse->setEnabled(pathEnabled);
}

// Hands the file to the application that the desktop has set for its type; fromLocalFile makes a
// proper file URL from a plain path. The result of the call is not looked at.
void WndApplyTransforms::OpenFileInTextEdit(const std::string& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
