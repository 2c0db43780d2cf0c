// The auto-run log in the text editor.
#include "automation/windows/auto_run_log_viewer.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <string>

#include "automation/auto_run_log.h"

// Makes sure the log's folder exists, then has the desktop open the log; the error_code overload
// keeps a filesystem failure from throwing.
void OpenAutoRunLog() {
  const std::string path = AutoRunLogPath();
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
