// Entry point of Norvex: starts Qt (offscreen when there is no display) and the main window.
#include <QApplication>
#include <QMainWindow>

#include <clocale>
#include <cstdlib>

#include "core/message_box.h"
#include "core/windows/qt_message_box_presenter.h"
#include "platform/qt/qt_main_backend.h"

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Norvex");
  // Qt adopts the user's locale; numbers in files and reports are always written with a point.
  std::setlocale(LC_NUMERIC, "C");
  platform::QtMainBackend mainBackend;
  QtMessageBoxPresenter messageBoxPresenter;
  SetMessageBoxPresenter(&messageBoxPresenter);

  QMainWindow window;
  window.setWindowTitle("Norvex");
  window.resize(900, 600);
  window.show();
  const int status = app.exec();
  SetMessageBoxPresenter(nullptr);
  return status;
}
