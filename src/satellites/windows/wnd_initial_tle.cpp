// The initial-TLE range search window.
#include "satellites/windows/wnd_initial_tle.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"

// Collects three range values as text, passes button clicks to a search dialog object and shows
// what that object reports. Control runs both ways: the clicks call the dialog, and the dialog
// calls back through the InitialTLEView overrides to fill fields, rename the search button, enable
// Copy and add log lines. Those overrides use the widgets without a null test, so they need
// windowDidLoad to have built the form.
WndInitialTLE::WndInitialTLE(std::string windowNibName, std::unique_ptr<InitialTLEHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndInitialTLE::~WndInitialTLE() = default;

void WndInitialTLE::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  m_txtMaxMin = new QLineEdit(w);
  m_txtMaxMax = new QLineEdit(w);
  m_txtMaxStep = new QLineEdit(w);
  // Pairs each caption with its field so one loop can lay them out; the array index is also the
  // grid row, so the step field, index 2, lands in row 2 beside Defaults.
  const struct {
    const char* caption;
    QLineEdit* field;
  } fields[] = {{"Minimum range (Earth radii):", m_txtMaxMin},
                {"Maximum range (Earth radii):", m_txtMaxMax},
                {"Step (Earth radii):", m_txtMaxStep}};
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(new QLabel(fields[i].caption, w), i, 0);
    grid->addWidget(fields[i].field, i, 1);
  }
  m_btnSearch = new QPushButton("Begin Search", w);
  m_btnCopy = new QPushButton("Copy", w);
  m_btnCopy->setEnabled(false);
  m_btnDefaults = new QPushButton("Defaults", w);
  grid->addWidget(m_btnSearch, 0, 2);
  grid->addWidget(m_btnCopy, 1, 2);
  grid->addWidget(m_btnDefaults, 2, 2);
  layout->addLayout(grid);
  m_txtOutput = new MyTextView(w);
  layout->addWidget(m_txtOutput, 1);
  connect(m_btnSearch, &QPushButton::clicked, this, [this] {
    if (m_pDlgInitialTLE) m_pDlgInitialTLE->OnBeginSearch();
  });
  connect(m_btnCopy, &QPushButton::clicked, this, [this] {
    if (m_pDlgInitialTLE) m_pDlgInitialTLE->OnCopy();
  });
  connect(m_btnDefaults, &QPushButton::clicked, this, [this] {
    if (m_pDlgInitialTLE) m_pDlgInitialTLE->OnDefaults();
  });
  w->resize(640, 460);
  w->setFrameAutosaveName("autosave_wnd_initial_tle");
  // Made after the widgets, because OnWindowLoaded may already call back into this view.
  m_pDlgInitialTLE = std::make_unique<CInitialTLEDlg>(this, m_pHost.get());
  m_pDlgInitialTLE->SetWnd(this);
  m_pDlgInitialTLE->OnWindowLoaded();
}

void WndInitialTLE::doClose() {
  m_pDlgInitialTLE.reset();
  MyWindowController::doClose();
}

void WndInitialTLE::SetRangeFields(const std::string& minRange, const std::string& maxRange, const std::string& step) {
  m_txtMaxMin->setText(QString::fromStdString(minRange));
  m_txtMaxMax->setText(QString::fromStdString(maxRange));
  m_txtMaxStep->setText(QString::fromStdString(step));
}

// Hands back the text unparsed, with outer spaces removed: " 1.5 " becomes "1.5" and a blank field
// an empty string. Checking for numbers is left to the caller, and all three pointers must be
// non-null.
void WndInitialTLE::GetRangeFields(std::string* minRange, std::string* maxRange, std::string* step) const {
  *minRange = m_txtMaxMin->text().trimmed().toStdString();
  *maxRange = m_txtMaxMax->text().trimmed().toStdString();
  *step = m_txtMaxStep->text().trimmed().toStdString();
}

void WndInitialTLE::SetSearchTitle(const std::string& title) { m_btnSearch->setText(QString::fromStdString(title)); }

void WndInitialTLE::EnableCopy(bool enable) { m_btnCopy->setEnabled(enable); }

void WndInitialTLE::AddLogLine(const std::string& text, bool stamp) { m_txtOutput->addLine(text, stamp, true); }
