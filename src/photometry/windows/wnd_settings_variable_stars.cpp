// The variable-star sources window.
#include "photometry/windows/wnd_settings_variable_stars.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/my_text_view.h"

// Builds the form for the variable-star sources and passes data both ways between its widgets and
// the logic object. Loading creates the widgets first, then the logic, then the click connections,
// and last tells the logic that the window is ready. From there a click goes to the logic, which
// can show or read the fields through the view methods at the end. Closing frees the logic, after
// which a click does nothing.
WndSettingsVariableStars::WndSettingsVariableStars(std::string windowNibName, std::unique_ptr<VariableStarsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

// Frees the logic while the rest of the view is whole. Without this the widget pointers, declared
// after the logic, would be destroyed before it.
WndSettingsVariableStars::~WndSettingsVariableStars() { m_pDlgSettingsVariableStars.reset(); }

void WndSettingsVariableStars::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_settings_variable_stars");
  w->resize(720, 460);
  auto* layout = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  m_chkEnableOnline = new QCheckBox("Query VSX online (VizieR)", w);
  m_chkEnableOfflineGaia = new QCheckBox("Use offline Gaia variable star file", w);
  m_txtPathGaia = new QLineEdit(w);
  m_btnBrowse = new QPushButton("Browse...", w);
  m_chkLimitMag = new QCheckBox("Limiting magnitude", w);
  m_txtLimitMag = new QLineEdit(w);
  // The last two numbers are the row and column span, so each of these check boxes covers the
  // label, field and button columns below it.
  grid->addWidget(m_chkEnableOnline, 0, 0, 1, 3);
  grid->addWidget(m_chkEnableOfflineGaia, 1, 0, 1, 3);
  grid->addWidget(new QLabel("Gaia file", w), 2, 0);
  grid->addWidget(m_txtPathGaia, 2, 1);
  grid->addWidget(m_btnBrowse, 2, 2);
  grid->addWidget(m_chkLimitMag, 3, 0);
  grid->addWidget(m_txtLimitMag, 3, 1);
  layout->addLayout(grid);
  m_txtNotes = new MyTextView(w);
  // The stretch of 1 gives the notes the spare height when the window grows; the grid and the
  // buttons have none.
  layout->addWidget(m_txtNotes, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnOK = new QPushButton("OK", w);
  m_btnOK->setDefault(true);
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnOK);
  layout->addLayout(buttons);

  m_pDlgSettingsVariableStars = std::make_unique<CSettingsVariableStarsDlg>(m_pHost.get());
  m_pDlgSettingsVariableStars->SetWnd(this);
  // Turns a member function of the logic into a click handler. The inner lambda looks the logic up
  // at each click instead of holding its address, so it stays valid after doClose has reset the
  // pointer.
  auto forward = [this](void (CSettingsVariableStarsDlg::*action)()) {
    return [this, action] {
      if (m_pDlgSettingsVariableStars) (m_pDlgSettingsVariableStars.get()->*action)();
    };
  };
  connect(m_chkEnableOnline, &QCheckBox::clicked, this, forward(&CSettingsVariableStarsDlg::OnChkEnableOnline));
  connect(m_chkEnableOfflineGaia, &QCheckBox::clicked, this,
          forward(&CSettingsVariableStarsDlg::OnChkEnableOfflineGaia));
  connect(m_chkLimitMag, &QCheckBox::clicked, this, forward(&CSettingsVariableStarsDlg::OnChkLimitMag));
  connect(m_btnBrowse, &QPushButton::clicked, this, forward(&CSettingsVariableStarsDlg::OnBrowse));
  connect(m_btnCancel, &QPushButton::clicked, this, forward(&CSettingsVariableStarsDlg::OnCancel));
  connect(m_btnOK, &QPushButton::clicked, this, [this] {
    if (m_pDlgSettingsVariableStars) m_pDlgSettingsVariableStars->OnOK();
  });
  // Comes last because the logic can call back into this view from here, and those methods use the
  // widgets without a null test.
  m_pDlgSettingsVariableStars->OnWindowLoaded(this);
}

// The logic goes before the base class closes the window, so it no longer exists while the window
// is being taken down.
void WndSettingsVariableStars::doClose() {
  m_pDlgSettingsVariableStars.reset();
  MyWindowController::doClose();
}

void WndSettingsVariableStars::UpdateControls(const SETTINGS_VARIABLE_STARS2& settings) {
  // Setting a check box from code would emit its toggle signals; they stay blocked until this
  // method returns.
  const QSignalBlocker b1(m_chkEnableOnline), b2(m_chkEnableOfflineGaia), b3(m_chkLimitMag);
  m_chkEnableOnline->setChecked(settings.online);
  m_chkEnableOfflineGaia->setChecked(settings.offlineGaia);
  m_chkLimitMag->setChecked(settings.useLimitMag);
  // A field can be edited only while its check box is on, and its text is kept when it is off.
  // With offlineGaia true and useLimitMag false, the path and the browse button are enabled and
  // the magnitude field is greyed.
  m_txtPathGaia->setEnabled(settings.offlineGaia);
  m_btnBrowse->setEnabled(settings.offlineGaia);
  m_txtLimitMag->setEnabled(settings.useLimitMag);
}

void WndSettingsVariableStars::ShowPath(const std::string& path) { m_txtPathGaia->setText(QString::fromStdString(path)); }

std::string WndSettingsVariableStars::PathText() { return m_txtPathGaia->text().toStdString(); }

void WndSettingsVariableStars::ShowLimitMag(const std::string& text) {
  m_txtLimitMag->setText(QString::fromStdString(text));
}

std::string WndSettingsVariableStars::LimitMagText() { return m_txtLimitMag->text().toStdString(); }

void WndSettingsVariableStars::ShowNotes(const std::string& text) { m_txtNotes->setString(text); }

std::optional<std::string> WndSettingsVariableStars::ChooseOpenFile(const std::string& extension,
                                                                    const std::string& title) {
  return FileChooser::openFileType(extension, title);
}
