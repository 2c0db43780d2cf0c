// Frames in a QSettings INI file beside the program's other settings.
#include "core/windows/window_frame_store.h"

#include <QSettings>

#include "core/app_data_paths.h"

namespace {

QString StorePath() {
  std::string path;
  GetAppDataFilePath("window_frames.ini", path);
  return QString::fromStdString(path);
}

}  // namespace

std::optional<QRect> WindowFrameStore::Load(const std::string& autosaveName) {
  if (autosaveName.empty()) return std::nullopt;
  const QSettings settings(StorePath(), QSettings::IniFormat);
  const QVariant value = settings.value(QString::fromStdString(autosaveName));
  if (!value.canConvert<QRect>()) return std::nullopt;
  const QRect frame = value.toRect();
  if (!frame.isValid()) return std::nullopt;
  return frame;
}

void WindowFrameStore::Save(const std::string& autosaveName, const QRect& frame) {
  if (autosaveName.empty() || !frame.isValid()) return;
  QSettings settings(StorePath(), QSettings::IniFormat);
  settings.setValue(QString::fromStdString(autosaveName), frame);
}
