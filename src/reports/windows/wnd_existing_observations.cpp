// The existing-observations window.
#include "reports/windows/wnd_existing_observations.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QUrl>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "ui/my_submenu.h"
#include "ui/windows/menu_bar_release.h"
#include "ui/windows/my_menu_bar_view.h"

namespace {

// Builds the window's menus, text view and buttons and passes each command on to
// CExistingObservationsDlg, which works back on the window through the view methods further down.
// Menu commands travel as strings: BuildControls registers a name with each item, and
// performMenuAction compares the incoming name with the same set. The truncation rows of this
// table serve both sides, so title, action and age stay together. The logic exists only from
// windowDidLoad to doClose, and the command handlers check for it first. Text leaves through
// GetText with CR LF line ends and comes in through SetText or AppendText.
struct TruncateItem {
  const char* title;
  const char* action;
  // Age limit in years, handed to TruncateOlderThan as it stands; fractions are allowed, so six
  // months is 0.5.
  double years;
};
constexpr TruncateItem kTruncateItems[] = {{"10 years", "onTruncate10", 10}, {"5 years", "onTruncate5", 5},
                                           {"3 years", "onTruncate3", 3},    {"2 years", "onTruncate2", 2},
                                           {"1 year", "onTruncate1", 1},     {"6 months", "onTruncate6Months", 0.5}};

}  // namespace

// Takes ownership of the host but makes no logic yet; that waits for windowDidLoad, when there are
// widgets for it to fill.
WndExistingObservations::WndExistingObservations(std::string windowNibName,
                                                 std::unique_ptr<ExistingObservationsDlgHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

// Members go in reverse order of declaration, so a logic object still alive here is destroyed
// before the host it holds a reference to.
WndExistingObservations::~WndExistingObservations() = default;

// The order matters: the widgets must exist before the logic is made, because OnInitDialog may
// call the view methods, and those do nothing while their widgets are missing. SetWnd comes before
// OnInitDialog so that the logic knows its window by then.
void WndExistingObservations::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_pDlg = std::make_unique<CExistingObservationsDlg>(*m_pHost, *this);
  m_pDlg->SetWnd(this);
  m_pDlg->OnInitDialog();
}

// Creates the widgets with the window as parent, so Qt deletes them along with it; the QPointer
// members then turn null by themselves. Every action string given here needs its counterpart in
// performMenuAction, since a name without one is silently ignored.
void WndExistingObservations::BuildControls() {
  MyWindow* w = window();
  w->resize(760, 480);
  auto* grid = new QGridLayout(w);
  m_menuBar = new MyMenuBarView(w);
  MySubmenu* file = m_menuBar->addSubmenu("File");
  file->addMenuItem("Load from file...", this, "onLoadFromFile", false, true);
  file->addMenuItem("Load from Repository", this, "onLoadFromRepository", false, true);
  file->addSeparator();
  file->addMenuItem("Save to file...", this, "onSaveToFile", false, true);
  file->addMenuItem("Save to Repository (overwrite)", this, "onSaveToRepositoryOverwrite", false, true);
  file->addMenuItem("Save to Repository (append)", this, "onSaveToRepositoryAppend", false, true);
  m_menuBar->addSubmenu("Convert")->addMenuItem("ADES -> MPC1992", this, "onConvertAdesMpc1992", false, true);
  MySubmenu* designation = m_menuBar->addSubmenu("Designation");
  designation->addMenuItem("Apply common (from first)", this, "onCommonFromFirst", false, true);
  designation->addMenuItem("Apply common (custom)", this, "onCommonCustom", false, true);
  MySubmenu* truncate = m_menuBar->addSubmenu("Truncate");
  for (const TruncateItem& item : kTruncateItems) truncate->addMenuItem(item.title, this, item.action, false, true);
  MySubmenu* elements = m_menuBar->addSubmenu("Orbital Elements");
  elements->addMenuItem("Add to custom elements...", this, "onAddToCustomElements", false, true);
  elements->addMenuItem("Edit custom elements...", this, "onEditCustomElements", false, true);
  grid->setMenuBar(m_menuBar);
  ReleaseMenuBarOnClose(this, m_menuBar);

  m_txtObservations = new QPlainTextEdit(w);
  m_txtObservations->setObjectName("txtObservations");
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(12);
  m_txtObservations->setFont(font);
  // Observation records are laid out by column, so long lines scroll sideways instead of wrapping,
  // and the fixed-width font keeps the columns aligned.
  m_txtObservations->setLineWrapMode(QPlainTextEdit::NoWrap);
  grid->addWidget(m_txtObservations, 0, 0);

  auto* buttons = new QHBoxLayout;
  m_chkAutoTruncate = new QCheckBox("Auto-truncate (10 years) before computing an orbit", w);
  m_chkAutoTruncate->setObjectName("chkAutoTruncate");
  m_btnComputeOrbit = new QPushButton("Compute Orbit", w);
  buttons->addWidget(m_chkAutoTruncate);
  buttons->addStretch();
  buttons->addWidget(m_btnComputeOrbit);
  grid->addLayout(buttons, 1, 0);

  // Both buttons can outlive the logic, which doClose destroys first, hence the check inside each
  // handler.
  connect(m_chkAutoTruncate, &QCheckBox::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnAutoTruncate();
  });
  connect(m_btnComputeOrbit, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnComputeOrbit();
  });
}

// Looks for the action among the truncation rows first, then in the chain of fixed names. For
// example "onTruncate6Months" matches the last row and calls TruncateOlderThan(0.5), and the chain
// is not reached. An unknown name, or a call while there is no logic, does nothing.
void WndExistingObservations::performMenuAction(const std::string& action) {
  if (!m_pDlg) return;
  for (const TruncateItem& item : kTruncateItems) {
    if (action == item.action) {
      m_pDlg->TruncateOlderThan(item.years);
      return;
    }
  }
  if (action == "onLoadFromFile") {
    // An empty result from the file chooser means there is no path, so the current text is left
    // alone; saving to a file works the same way.
    if (const auto path = FileChooser::openFileType("txt", "")) m_pDlg->LoadFile(*path);
  } else if (action == "onLoadFromRepository") {
    m_pDlg->LoadFromRepository();
  } else if (action == "onSaveToFile") {
    if (const auto path = FileChooser::saveFileType("txt", "Text Files")) m_pDlg->SaveText(*path, false);
  } else if (action == "onSaveToRepositoryOverwrite") {
    // The flag selects between the two repository saves: false overwrites, true appends.
    m_pDlg->SaveToRepository(false);
  } else if (action == "onSaveToRepositoryAppend") {
    m_pDlg->SaveToRepository(true);
  } else if (action == "onConvertAdesMpc1992") {
    m_pDlg->ConvertAdesToMpc1992();
  } else if (action == "onCommonFromFirst") {
    // The empty string stands for "no designation given", which is what sets this command apart
    // from the custom one below.
    m_pDlg->UseCommonDesignation("");
  } else if (action == "onCommonCustom") {
    m_pDlg->UseCustomDesignation();
  } else if (action == "onAddToCustomElements") {
    // Adding to the custom elements is an orbit computation of a particular kind, so it shares
    // ComputeOrbit instead of having a method of its own.
    m_pDlg->ComputeOrbit(kExistingObsCustomElementsKind);
  } else if (action == "onEditCustomElements") {
    m_pDlg->EditCustomElements();
  }
}

// The logic goes before the base class closes the window, so it never sees a half-closed one.
// After this getDlgExistingObservations returns null and the menu and button handlers do nothing.
void WndExistingObservations::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndExistingObservations::eraseContents() { SetText(""); }

// Adds the line end itself because AppendText inserts exactly what it is given; without it the
// next observation would continue on the same line.
void WndExistingObservations::appendObs(const std::string& text) { AppendText(text + "\n"); }

// The text view keeps lines, not their ends: observation text goes out with CR LF line ends.
std::string WndExistingObservations::GetText() const {
  // The pointer is null before BuildControls has run and after Qt has deleted the widget; both
  // read as empty text.
  if (!m_txtObservations) return {};
  // toPlainText separates lines with a lone LF, so "A", LF, "B" goes out as "A", CR, LF, "B". The
  // last line gets no line end unless the text has an empty line after it.
  return m_txtObservations->toPlainText().replace('\n', "\r\n").toStdString();
}

void WndExistingObservations::SetText(const std::string& text) {
  if (m_txtObservations) m_txtObservations->setPlainText(QString::fromStdString(text));
}

// Inserts at the end through a copy of the view's cursor, so a selection the user has made
// elsewhere in the text is kept. Unlike SetText it leaves the existing text in place, and it
// starts no new line of its own.
void WndExistingObservations::AppendText(const std::string& text) {
  if (!m_txtObservations) return;
  QTextCursor cursor = m_txtObservations->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QString::fromStdString(text));
  // Scrolls to the bottom so that the added text is in view, wherever the user had scrolled to.
  m_txtObservations->verticalScrollBar()->setValue(m_txtObservations->verticalScrollBar()->maximum());
}

// Shows the logic's setting without reporting it back: setChecked does not emit clicked, the
// signal that leads to OnAutoTruncate, and the blocker holds back the box's other signals.
void WndExistingObservations::SetAutoTruncate(bool on) {
  if (!m_chkAutoTruncate) return;
  const QSignalBlocker block(m_chkAutoTruncate);
  m_chkAutoTruncate->setChecked(on);
}

void WndExistingObservations::OpenFileInTextEditor(const std::string& path) {
  // fromLocalFile treats the whole string as a path, so characters with a meaning in URLs, such as
  // # or %, stay part of the file name. The desktop decides which application opens it.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
