// AppDelegate, the application's delegate: it creates the main object, drives the start-up to the
// point where the command line is offered to the mode parsers, takes files handed over from outside
// (on Linux the file arguments of the command line) into the image list, and watches the function
// keys. Main thread only.
#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "platform/main_thread.h"

class Norvex;

class AppDelegate : public QObject {
  Q_OBJECT

 public:
  // Creates the one Norvex object (and with it the controller). Create it after the QApplication
  // and the main-thread back end.
  AppDelegate();
  ~AppDelegate() override;
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  Norvex* norvex() const { return m_pNorvex.get(); }

  // Launch: the key-up watch, the image manager, the navigation bar, then the controller's
  // application load, which arms the start-up timers.
  void applicationDidFinishLaunching();
  // Files opened from outside. Refused (false) while the first argument is a numeric mode. The
  // paths join the pending list in order; the first one that is missing or a folder ends the
  // request, and the request arms no timer. After a whole accepted request the 0.1 s hand-over
  // timer runs until the files are handed over.
  bool openFiles(const std::vector<std::string>& paths);
  // The hand-over timer's step: gives the pending files to the image list (see the source).
  void addPendingFiles();
  void stopTimerAddPendingImages();
  bool isAddPendingTimerActive() const { return m_timerAddPendingImages.IsActive(); }
  const std::vector<std::string>& pendingFiles() const { return m_arrPendingFiles; }

 protected:
  // Function keys F1 to F10 are written to the program log on release; every key goes on as usual.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<Norvex> m_pNorvex;
  std::vector<std::string> m_arrPendingFiles;
  platform::Timer m_timerAddPendingImages;
  bool m_bKeyWatchInstalled = false;
};
