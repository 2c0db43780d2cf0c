// The GPU settings window.
#include "compute/windows/wnd_settings_gpu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <utility>

#include "core/window_catalog.h"

// Lays out the GPU settings window and passes its events on to a CSettingsGpuDlg, which decides
// what they do. windowDidLoad builds the widgets, then creates that object with the host and this
// window as its view. User actions reach it through the connected lambdas, and the SettingsGpuView
// methods are the way back, setting what the widgets show. doClose drops the object before the
// window itself closes.
WndSettingsGPU::WndSettingsGPU(std::string windowNibName, std::unique_ptr<SettingsGpuHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndSettingsGPU::~WndSettingsGPU() = default;

void WndSettingsGPU::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName("autosave_wnd_settings_gpu");
  setFullClose(true);
  // The widgets have to exist by now, since the dialog logic is handed this window as its view.
  // m_pDlg is set before OnInitDialog runs because ShowTestRunning calls through it.
  m_pDlg = std::make_unique<CSettingsGpuDlg>(*m_pHost, *this);
  m_pDlg->OnInitDialog();
}

void WndSettingsGPU::BuildControls() {
  MyWindow* w = window();
  // Passing w installs the layout on the window. The widgets get w as parent too, so Qt deletes
  // them with it and the members stay plain pointers.
  auto* grid = new QGridLayout(w);
  m_popupAcceleration = new QComboBox(w);
  m_btnPreprocessing = new QCheckBox("Use GPU for preprocessing (calibration, alignment, debayer, drizzle)", w);
  m_txtSelectGPU = new QLabel("Select GPU:", w);
  m_txtSelectGPU2 = new QLabel("Device:", w);
  m_popupDeviceGPU = new QComboBox(w);
  m_txtOutput = new QPlainTextEdit(w);
  m_txtOutput->setReadOnly(true);
  QFont font("Menlo", 12);
  // Lets Qt pick another fixed-width font where Menlo is not installed.
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  m_txtOutput->setFont(font);
  m_btnTest = new QPushButton("Test Device", w);
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnOK = new QPushButton("OK", w);

  int row = 0;
  grid->addWidget(new QLabel("Acceleration:", w), row, 0);
  grid->addWidget(m_popupAcceleration, row++, 1);
  grid->addWidget(m_btnPreprocessing, row++, 0, 1, 2);
  grid->addWidget(m_txtSelectGPU, row++, 0, 1, 2);
  // row stays put here so that the label and its popup share a line.
  grid->addWidget(m_txtSelectGPU2, row, 0);
  grid->addWidget(m_popupDeviceGPU, row++, 1);
  grid->addWidget(m_txtOutput, row++, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_btnTest);
  buttons->addStretch();
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnOK);
  grid->addLayout(buttons, row++, 0, 1, 2);
  w->resize(620, 460);

  // activated and clicked fire on user input only, so filling the controls from the Show methods
  // does not loop back into m_pDlg.
  connect(m_popupAcceleration, &QComboBox::activated, this, [this](int index) { m_pDlg->OnAcceleration(index); });
  connect(m_btnPreprocessing, &QCheckBox::clicked, this, [this] { m_pDlg->OnPreprocessing(); });
  connect(m_popupDeviceGPU, &QComboBox::activated, this, [this](int index) { m_pDlg->OnDevice(index); });
  // One button starts and stops the test; the running state decides, not the button's text.
  connect(m_btnTest, &QPushButton::clicked, this, [this] {
    if (m_pDlg->IsTestRunning()) {
      m_pDlg->OnStopTest();
    } else {
      m_pDlg->OnTestDevice();
    }
  });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { m_pDlg->OnOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { m_pDlg->OnCancel(); });
}

void WndSettingsGPU::doClose() {
  // Goes before the base class closes the window, as it was built on references to this window and
  // the host.
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndSettingsGPU::ShowAcceleration(const std::vector<std::string>& items, int selected) {
  // Clearing and refilling would otherwise signal index changes for a half-built list; signals
  // resume when the method returns.
  const QSignalBlocker block(m_popupAcceleration);
  m_popupAcceleration->clear();
  for (const std::string& item : items) m_popupAcceleration->addItem(QString::fromStdString(item));
  m_popupAcceleration->setCurrentIndex(selected);
}

void WndSettingsGPU::ShowDevices(const std::vector<std::string>& items, int selected, bool enabled) {
  const QSignalBlocker block(m_popupDeviceGPU);
  m_popupDeviceGPU->clear();
  for (const std::string& item : items) m_popupDeviceGPU->addItem(QString::fromStdString(item));
  m_popupDeviceGPU->setCurrentIndex(selected);
  m_popupDeviceGPU->setEnabled(enabled);
}

void WndSettingsGPU::ShowPreprocessing(bool checked, bool enabled) {
  m_btnPreprocessing->setChecked(checked);
  m_btnPreprocessing->setEnabled(enabled);
}

void WndSettingsGPU::ShowDeviceLabelEnabled(bool enabled) {
  const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
  QPalette palette = m_txtSelectGPU->palette();
  palette.setColor(QPalette::WindowText, palette.color(group, QPalette::WindowText));
  m_txtSelectGPU->setPalette(palette);
}

void WndSettingsGPU::ClearLog() { m_txtOutput->clear(); }

void WndSettingsGPU::AppendLog(const std::string& line) {
  m_txtOutput->appendPlainText(QString::fromStdString(line));
  // Keeps the newest line in view, even if the user had scrolled up.
  m_txtOutput->verticalScrollBar()->setValue(m_txtOutput->verticalScrollBar()->maximum());
}

void WndSettingsGPU::ShowTestRunning(bool running) {
  for (QWidget* control : std::initializer_list<QWidget*>{m_popupAcceleration, m_btnPreprocessing, m_popupDeviceGPU,
                                                          m_btnOK, m_btnCancel}) {
    control->setEnabled(!running);
  }
  // While the test runs its button stops it.
  m_btnTest->setText(running ? "Stop Test" : "Test Device");
  // The loop above enables all five controls alike, so this comes after it and gives the dialog
  // logic the last word on their state.
  if (!running) m_pDlg->UpdateControls();
}

void WndSettingsGPU::CloseWindow() { requestClose(); }
