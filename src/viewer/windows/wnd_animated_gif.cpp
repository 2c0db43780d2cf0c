// The animated GIF window.
#include "viewer/windows/wnd_animated_gif.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QUrl>
#include <cmath>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace {

// The bar's scale: hundredths of the logic's units, as the bar holds whole numbers.
constexpr double kBarSteps = 100;

}  // namespace

WndAnimatedGif::WndAnimatedGif(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

// The timer's callback holds this, so the timer is stopped before the members it reaches are
// destroyed, even if doClose never ran.
WndAnimatedGif::~WndAnimatedGif() { m_timer.Stop(); }

// The controls have to exist before OnInitDialog: the logic reaches them through this window's
// setters, which silently skip a control that is null, so values set earlier would be lost. The
// timer may start before the logic exists because onTimerAnimation checks for it.
void WndAnimatedGif::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  buildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  // Ticks from loading until closing, whether or not a recording runs; what a tick does is left to
  // the logic's OnTimer.
  m_timer.Start(1.0, true, [this] { onTimerAnimation(); });
  m_pDlg = std::make_unique<CAnimatedGifDlg>(this);
  m_pDlg->SetWnd(this);
  m_pDlg->OnInitDialog();
}

void WndAnimatedGif::buildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  grid->addWidget(new QLabel("File:", w), 0, 0);
  m_txtFilePath = new QLineEdit(w);
  m_txtFilePath->setObjectName("txtFilePath");
  m_txtFilePath->setMinimumWidth(320);
  grid->addWidget(m_txtFilePath, 0, 1, 1, 2);
  m_btnBrowse = new QPushButton("Browse...", w);
  m_btnBrowse->setObjectName("btnBrowse");
  grid->addWidget(m_btnBrowse, 0, 3);
  grid->addWidget(new QLabel("Duration (seconds):", w), 1, 0);
  m_txtDuration = new QLineEdit(w);
  m_txtDuration->setObjectName("txtDuration");
  grid->addWidget(m_txtDuration, 1, 1);
  grid->addWidget(new QLabel("Quality:", w), 2, 0);
  m_popupQuality = new QComboBox(w);
  m_popupQuality->setObjectName("popupQuality");
  grid->addWidget(m_popupQuality, 2, 1);
  m_progress = new QProgressBar(w);
  m_progress->setObjectName("progress");
  m_progress->setTextVisible(false);
  grid->addWidget(m_progress, 3, 0, 1, 3);
  m_txtProgress = new QLabel(w);
  m_txtProgress->setObjectName("txtProgress");
  grid->addWidget(m_txtProgress, 4, 0, 1, 3);
  m_btnStart = new QPushButton("Start", w);
  m_btnStart->setObjectName("btnStart");
  grid->addWidget(m_btnStart, 3, 3);
  connect(m_btnBrowse, &QPushButton::clicked, this, [this] { onBrowse(); });
  connect(m_btnStart, &QPushButton::clicked, this, [this] { onStart(); });
  // Qt sends this signal for changes made by code as well as by the user, so m_bFilling keeps
  // SetQualityItems from being taken for a user's choice.
  connect(m_popupQuality, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (!m_bFilling) onPopupQuality(index);
  });
}

// Once the logic is gone, the button, pop-up and timer handlers find m_pDlg null and do nothing.
// The base class closes last.
void WndAnimatedGif::doClose() {
  m_pDlg.reset();
  m_timer.Stop();
  MyWindowController::doClose();
}

void WndAnimatedGif::onBrowse() {
  if (m_pDlg) m_pDlg->OnBrowse();
}

void WndAnimatedGif::onStart() {
  if (m_pDlg) m_pDlg->OnStartStop();
}

void WndAnimatedGif::onPopupQuality(int index) {
  if (m_pDlg) m_pDlg->OnQualityChanged(index);
}

void WndAnimatedGif::onTimerAnimation() {
  if (m_pDlg) m_pDlg->OnTimer();
}

// The recorder belongs to the parent image viewer's logic and is looked up anew on each call. The
// result is null when the parent isn't an image viewer window or has no logic.
GifRecorder* WndAnimatedGif::GetGifRecorder() {
  auto* viewer = dynamic_cast<WndImgViewer*>(getParent());
  CImgViewerDlg* dlg = viewer ? viewer->getDlgImgViewer() : nullptr;
  return dlg ? &dlg->GetGifRecorder() : nullptr;
}

// The control pointers are QPointers, null before buildControls and again once Qt deletes the
// widget. The getters then answer with an empty text, and the setters do nothing.
std::string WndAnimatedGif::GetFilePathText() const {
  return m_txtFilePath ? m_txtFilePath->text().toStdString() : std::string();
}

void WndAnimatedGif::SetFilePathText(const std::string& text) {
  if (m_txtFilePath) m_txtFilePath->setText(QString::fromStdString(text));
}

std::string WndAnimatedGif::GetDurationText() const {
  return m_txtDuration ? m_txtDuration->text().toStdString() : std::string();
}

void WndAnimatedGif::SetDurationText(const std::string& text) {
  if (m_txtDuration) m_txtDuration->setText(QString::fromStdString(text));
}

void WndAnimatedGif::SetQualityItems(const std::vector<std::string>& items, int selected) {
  if (!m_popupQuality) return;
  // Clearing the list, adding the first item and selecting an entry can each change the current
  // index, so the flag has to cover all three steps.
  m_bFilling = true;
  m_popupQuality->clear();
  for (const std::string& item : items) m_popupQuality->addItem(QString::fromStdString(item));
  m_popupQuality->setCurrentIndex(selected);
  m_bFilling = false;
}

// -1 stands for a missing pop-up and is also what QComboBox returns when nothing is selected.
int WndAnimatedGif::GetQualityIndex() const { return m_popupQuality ? m_popupQuality->currentIndex() : -1; }

void WndAnimatedGif::SetProgress(const std::string& text, double maximum, double value) {
  if (m_txtProgress) m_txtProgress->setText(QString::fromStdString(text));
  if (m_progress) {
    // A maximum of 12.5 becomes 1250 and a value of 3.25 becomes 325, so fractions still move the
    // bar. The range is set first because QProgressBar ignores a value outside its current range.
    // A maximum that rounds to 0 gives the range 0 to 0, which Qt shows as a busy indicator.
    m_progress->setRange(0, static_cast<int>(std::lround(maximum * kBarSteps)));
    m_progress->setValue(static_cast<int>(std::lround(value * kBarSteps)));
  }
}

// The inputs are locked while recording, but the start button stays enabled because it is also the
// way to stop: onStart calls OnStartStop in both states.
void WndAnimatedGif::SetRecording(bool recording) {
  for (QWidget* input : {static_cast<QWidget*>(m_txtDuration), static_cast<QWidget*>(m_txtFilePath),
                         static_cast<QWidget*>(m_popupQuality), static_cast<QWidget*>(m_btnBrowse)})
    if (input) input->setEnabled(!recording);
  if (m_btnStart) m_btnStart->setText(recording ? "Stop" : "Start");
}

std::optional<std::string> WndAnimatedGif::ChooseSavePath() { return FileChooser::saveFileType("gif", "GIF files", "animation.gif"); }

void WndAnimatedGif::OpenFileForViewing(const std::string& path) {
  // A file URL handed to the desktop, never a command line.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
