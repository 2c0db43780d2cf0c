// Entry point of Norvex: decides from the arguments whether the run has windows, starts Qt
// (offscreen for a run without windows or without a display), the main object with the window
// registry and the controller, and the main window.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <clocale>
#include <cstdlib>

#include "core/app_core.h"
#include "core/command_line_args.h"
#include "core/message_box.h"
#include "core/windows/norvex.h"
#include "core/windows/qt_message_box_presenter.h"
#include "platform/qt/qt_main_backend.h"

int main(int argc, char** argv) {
  SetProcessArguments(argc, argv);
  const bool interactive = DecideInteractive(GetProcessArguments());
  const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
  if (!interactive || (noDisplay && !std::getenv("QT_QPA_PLATFORM"))) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Norvex");
  // Qt adopts the user's locale; numbers in files and reports are always written with a point.
  std::setlocale(LC_NUMERIC, "C");
  platform::QtMainBackend mainBackend;
  // A run without windows has nobody to answer an alert: it keeps the default presenter, which
  // writes the alert to the standard error and never waits.
  QtMessageBoxPresenter messageBoxPresenter;
  if (interactive) SetMessageBoxPresenter(&messageBoxPresenter);

  Norvex norvex;
  // The image manager, which is the main window once it is built, is still a plain window here.
  QMainWindow window;
  window.setWindowTitle("Norvex");
  window.resize(900, 600);
  norvex.setMainMenu(window.menuBar(), nullptr);
  if (interactive) window.show();
  QObject::connect(&app, &QGuiApplication::applicationStateChanged, &norvex, [&norvex](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) norvex.AppDidBecomeActive();
  });
  norvex.GetAppCore()->OnAppLoaded();
  const int status = app.exec();
  SetMessageBoxPresenter(nullptr);
  return status;
}
