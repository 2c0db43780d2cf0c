// Entry point of Norvex: keeps the arguments, answers --help, --version and arguments it cannot
// take at once, decides whether the run has windows, starts Qt (offscreen for a run without
// windows or without a display) and the application delegate, which drives the start-up; file
// arguments go to the image list.
#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "automation/auto_run_dlg.h"
#include "core/cmd_line_verdict.h"
#include "core/command_line_args.h"
#include "core/debug_log.h"
#include "core/message_box.h"
#include "controller/windows/app_delegate.h"
#include "controller/windows/main_menu_window.h"
#include "controller/windows/norvex.h"
#include "core/windows/qt_message_box_presenter.h"
#include "platform/opencl_runtime.h"
#include "platform/qt/qt_main_backend.h"
#include "plugin/windows/plugin_web_surface.h"
#include "plugin/windows/wnd_plugin_webview.h"

namespace {

bool g_routeWarnings = false;  // the toolkit's warnings go to the debug log

// The program's and the toolkit's debug notes go to the debug log, never to the standard error;
// so do the toolkit's warnings when g_routeWarnings is set.
void RouteQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg || (type == QtWarningMsg && g_routeWarnings)) {
    WriteDebugLog(message.toStdString());
    return;
  }
  const QByteArray text = qFormatLogMessage(type, context, message).toLocal8Bit();
  std::fprintf(stderr, "%s\n", text.constData());
}

}  // namespace

int main(int argc, char** argv) {
  // Outlives every object below, so no OpenCL device thread runs when the program ends.
  platform::OpenCLRuntimeScope openclRuntime;
  SetProcessArguments(argc, argv);
  const std::vector<std::string> args = GetProcessArguments();
  const CmdLineVerdict verdict = CheckCmdLine(args);
  if (!verdict.run) {
    std::fputs(verdict.out.c_str(), stdout);
    std::fputs(verdict.err.c_str(), stderr);
    return verdict.status;
  }
  qInstallMessageHandler(RouteQtMessage);
  qInfo("main");
  const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
  const char* platformName = std::getenv("QT_QPA_PLATFORM");
  const bool offscreen = noDisplay || (platformName && std::string(platformName) == "offscreen");
  // An auto-run that nobody can see runs without windows, whatever the saved settings say: an
  // alert there would wait for ever.
  SetAutoRunBackgroundCheck([offscreen] { return offscreen || CAutoRunDlg().IsBackgroundRun(); });
  const bool interactive = DecideInteractive(args);
  // A run without windows, and a command-line job a script started, keep the standard error for
  // the reason a job failed.
  g_routeWarnings = !interactive || (args.size() >= 2 && IsWholeInteger(args[1]));
  if (!interactive || (noDisplay && !std::getenv("QT_QPA_PLATFORM"))) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  PreparePluginWebviews();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Norvex");
  // Qt adopts the user's locale; numbers in files and reports are always written with a point.
  std::setlocale(LC_NUMERIC, "C");
  platform::QtMainBackend mainBackend;
  // A run without windows has nobody to answer an alert: it keeps the default presenter, which
  // writes the alert to the standard error and never waits.
  QtMessageBoxPresenter messageBoxPresenter;
  if (interactive) SetMessageBoxPresenter(&messageBoxPresenter);

  AppDelegate delegate;
  Norvex& norvex = *delegate.norvex();
  norvex.windowClasses().Register("WndPluginWebview", [](const std::string& name) {
    return std::make_unique<WndPluginWebview>(name);
  });
  // The window that carries the main menu.
  MainMenuWindow window(norvex);
  if (interactive) window.show();
  QObject::connect(&app, &QGuiApplication::applicationStateChanged, &norvex, [&norvex](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) norvex.AppDidBecomeActive();
  });
  delegate.applicationDidFinishLaunching();
  // Without a mode, the arguments are files to open, as the desktop would hand them over.
  if (args.size() >= 2 && !IsWholeInteger(args[1])) delegate.openFiles({args.begin() + 1, args.end()});
  const int status = app.exec();
  SetMessageBoxPresenter(nullptr);
  return status;
}
