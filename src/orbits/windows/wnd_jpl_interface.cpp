// The JPL Horizons window.
#include "orbits/windows/wnd_jpl_interface.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <utility>

#include "core/window_catalog.h"
#include "ui/my_submenu.h"
#include "ui/windows/menu_bar_release.h"
#include "ui/windows/my_menu_bar_view.h"

// Builds the window's widgets in code and passes what the user does to a CJPLInterfaceDlg, which
// reads and changes the widgets only through the JplInterfaceView overrides below. Menu choices
// arrive as action names in performMenuAction; combo and button signals arrive through lambdas.
// The widgets must exist before the dialog, because the overrides use their pointers unchecked.
// The dialog pointer is null until windowDidLoad creates it and again after doClose, so the
// handlers test it first.
WndJPLInterface::WndJPLInterface(std::string windowNibName, std::unique_ptr<JplInterfaceHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndJPLInterface::~WndJPLInterface() = default;

void WndJPLInterface::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_pDlgJPLInterface = std::make_unique<CJPLInterfaceDlg>(this, m_pHost.get());
  m_pDlgJPLInterface->SetWnd(this);
  // A change of target type made while Init fills the controls is not reported back as a user's
  // choice; the combo's handler tests this flag.
  m_filling = true;
  m_pDlgJPLInterface->Init();
  m_filling = false;
}

void WndJPLInterface::BuildControls() {
  MyWindow* w = window();
  w->resize(760, 520);
  auto* grid = new QGridLayout(w);
  m_menuBar = new MyMenuBarView(w);
  MySubmenu* search = m_menuBar->addSubmenu("Search");
  search->addMenuItem("Major-body lookup", this, "onMajorBodyLookup", false, true);
  MySubmenu* ephemeris = m_menuBar->addSubmenu("Ephemeris");
  ephemeris->addMenuItem("Attach to Dataset", this, "onAttachToDataset", false, true);
  ephemeris->addMenuItem("Attach to Session Planner", this, "onAttachToSessionPlanner", false, true);
  grid->setMenuBar(m_menuBar);
  ReleaseMenuBarOnClose(this, m_menuBar);

  m_comboTargetType = new QComboBox(w);
  const char* const* titles = JplTargetTypeTitles();
  // Adding the first title to the empty combo makes it current. The handlers are connected further
  // down, so this does not reach the dialog.
  for (int i = 0; i < 5; ++i) m_comboTargetType->addItem(titles[i]);
  m_comboTargetID = new QComboBox(w);
  m_comboTargetID->setEditable(true);
  m_comboTargetID->setMaxVisibleItems(15);
  // Pressing Enter adds nothing to the list, which therefore holds only what SetHistoryItems puts
  // there.
  m_comboTargetID->setInsertPolicy(QComboBox::NoInsert);
  m_txtTargetTLE = new QPlainTextEdit(w);
  m_txtTargetTLE->setMaximumHeight(70);
  m_btnCheck = new QPushButton("Check", w);
  m_txtOutput = new QPlainTextEdit(w);
  m_txtOutput->setReadOnly(true);
  m_txtOutput->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_txtOutput->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

  // The last widget of a line advances row: type on 0, identifier and button on 1, TLE on 2. The
  // log thus lands on row 3, and that row takes the spare height.
  int row = 0;
  grid->addWidget(new QLabel("Target type", w), row, 0);
  grid->addWidget(m_comboTargetType, row++, 1, 1, 2);
  grid->addWidget(new QLabel("Target ID", w), row, 0);
  grid->addWidget(m_comboTargetID, row, 1);
  grid->addWidget(m_btnCheck, row++, 2);
  grid->addWidget(new QLabel("TLE", w), row, 0);
  grid->addWidget(m_txtTargetTLE, row++, 1, 1, 2);
  grid->addWidget(m_txtOutput, row, 0, 1, 3);
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(1, 1);

  connect(m_comboTargetType, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_filling && m_pDlgJPLInterface) m_pDlgJPLInterface->OnTargetTypeChanged();
  });
  // Unlike currentIndexChanged, activated fires only for a user's choice, so this handler needs no
  // m_filling test.
  connect(m_comboTargetID, &QComboBox::activated, this, [this](int index) {
    if (m_pDlgJPLInterface) m_pDlgJPLInterface->OnTargetIDChanged(index);
  });
  connect(m_btnCheck, &QPushButton::clicked, this, [this] {
    if (m_pDlgJPLInterface) m_pDlgJPLInterface->CheckObject();
  });
}

void WndJPLInterface::doClose() {
  // The dialog goes before the base class closes the window; later menu actions and clicks then
  // stop at the null tests.
  m_pDlgJPLInterface.reset();
  MyWindowController::doClose();
}

void WndJPLInterface::performMenuAction(const std::string& action) {
  if (!m_pDlgJPLInterface) return;
  if (action == "onMajorBodyLookup") {
    m_pDlgJPLInterface->QueryMajorBodies();
  } else if (action == "onAttachToDataset") {
    m_pDlgJPLInterface->AttachToDataset();
  } else if (action == "onAttachToSessionPlanner") {
    m_pDlgJPLInterface->AttachToSessionPlanner();
  }
}

int WndJPLInterface::GetTargetTypeIndex() const { return m_comboTargetType->currentIndex(); }

void WndJPLInterface::SelectTargetType(int type) {
  // Without the block, a type set by the dialog would come back to it as OnTargetTypeChanged.
  const QSignalBlocker block(m_comboTargetType);
  m_comboTargetType->setCurrentIndex(type);
}

std::string WndJPLInterface::GetTargetText() const { return m_comboTargetID->currentText().toStdString(); }

void WndJPLInterface::SetTargetText(const std::string& text) {
  m_comboTargetID->setEditText(QString::fromStdString(text));
}

void WndJPLInterface::SetHistoryItems(const std::vector<std::string>& texts) {
  const QSignalBlocker block(m_comboTargetID);
  // Clearing the combo empties its edit field, and the first added item would replace the text.
  // With "Ceres" typed and a new list starting with "Vesta", the field would end up showing
  // "Vesta"; saving and restoring keeps "Ceres".
  const QString text = m_comboTargetID->currentText();
  m_comboTargetID->clear();
  for (const std::string& item : texts) m_comboTargetID->addItem(QString::fromStdString(item));
  m_comboTargetID->setEditText(text);
}

std::string WndJPLInterface::GetTleText() const { return m_txtTargetTLE->toPlainText().toStdString(); }

// One of the two inputs is open at a time. The TLE box becomes read-only rather than disabled, so
// its text can still be selected and copied.
void WndJPLInterface::SetTleMode(bool tle) {
  m_txtTargetTLE->setReadOnly(!tle);
  m_comboTargetID->setEnabled(!tle);
}

void WndJPLInterface::AppendLog(const std::string& text, bool) {
  // textCursor() returns a copy, so moving it to the end leaves the user's selection alone, and
  // inserting through it works although the box is read-only. No line break is added: the text
  // must bring its own.
  QTextCursor cursor = m_txtOutput->textCursor();
  cursor.movePosition(QTextCursor::End);
  // The log shows its lines without the CR of the reply's and the log's CR LF.
  QString shown = QString::fromStdString(text);
  shown.remove('\r');
  cursor.insertText(shown);
  m_txtOutput->verticalScrollBar()->setValue(m_txtOutput->verticalScrollBar()->maximum());
}
