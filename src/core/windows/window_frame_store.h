// Window frames kept between runs under their autosave names, in "window_frames.ini" of the
// application-data folder (QSettings in INI form).
#pragma once

#include <QRect>
#include <optional>
#include <string>

class WindowFrameStore {
 public:
  // The frame saved under the name; none when there is no valid one.
  static std::optional<QRect> Load(const std::string& autosaveName);
  static void Save(const std::string& autosaveName, const QRect& frame);
};
