// The application delegate.
#include "controller/windows/app_delegate.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>
#include <filesystem>
#include <system_error>
#include <utility>

#include "controller/app_core.h"
#include "core/command_line_args.h"
#include "core/status_log.h"
#include "core/windows/image_file_receiver.h"
#include "controller/windows/norvex.h"

AppDelegate::AppDelegate() : m_pNorvex(std::make_unique<Norvex>()) {}

AppDelegate::~AppDelegate() {
  m_timerAddPendingImages.Stop();
  if (m_bKeyWatchInstalled && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void AppDelegate::applicationDidFinishLaunching() {
  qInfo("applicationDidFinishLaunching is called");
  if (!m_bKeyWatchInstalled) {
    QCoreApplication::instance()->installEventFilter(this);
    m_bKeyWatchInstalled = true;
  }
  m_pNorvex->InitImageManager();
  m_pNorvex->InitNavBar();
  m_pNorvex->GetAppCore()->OnAppLoaded();
}

bool AppDelegate::eventFilter(QObject* watched, QEvent* event) {
  // A key event reaches the application's filters once at its window and again for every widget
  // it passes through; the window's delivery is the one counted.
  if (event->type() == QEvent::KeyRelease && qobject_cast<QWindow*>(watched)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F10) qInfo("handleF%d is called", key - Qt::Key_F1 + 1);
  }
  return false;
}

bool AppDelegate::openFiles(const std::vector<std::string>& paths) {
  const std::vector<std::string> args = GetProcessArguments();
  if (args.size() >= 2 && IsWholeInteger(args[1])) return false;
  for (const std::string& path : paths) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) return true;
    m_arrPendingFiles.push_back(path);
  }
  if (!m_timerAddPendingImages.IsActive()) {
    m_timerAddPendingImages.Start(0.1, true, [this] { addPendingFiles(); });
  }
  return true;
}

void AppDelegate::stopTimerAddPendingImages() { m_timerAddPendingImages.Stop(); }

void AppDelegate::addPendingFiles() {
  MyWindowController* wndImageManager = m_pNorvex->getWndImageManager();
  if (!wndImageManager) {
    AddStatusString("addPendingFiles: wndImageManager is nil");
    return;
  }
  if (m_arrPendingFiles.empty()) {
    AddStatusString("addPendingFiles: No pending files.");
    stopTimerAddPendingImages();
    return;
  }
  auto* receiver = dynamic_cast<ImageFileReceiver*>(wndImageManager);
  if (!receiver) {
    // A window in the image list's place that cannot take files: they stay pending, and asking
    // again every 0.1 s would only repeat this line.
    AddStatusString("addPendingFiles: the image list window cannot take files");
    stopTimerAddPendingImages();
    return;
  }
  stopTimerAddPendingImages();
  if (receiver->isResetEnabled()) {
    m_arrPendingFiles.clear();
    AddStatusString("Cannot modify image list while images are loaded into memory");
    return;
  }
  receiver->setImagesAddedByUser(true);
  // The add reads its own list; paths that arrive meanwhile go to a new one.
  receiver->addFiles(std::exchange(m_arrPendingFiles, {}));
}
