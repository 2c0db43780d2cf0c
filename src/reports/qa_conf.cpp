// Reading and writing the quality analysis window's filter file.
#include "reports/qa_conf.h"

#include <cstring>
#include <string>

#include "core/app_data_paths.h"
#include "core/settings_file.h"
#include "core/utf8_text.h"

// Resets, loads, saves and edits the filter record; loading and saving share one path and version
// word.
void ResetQAConf(QA_CONF& conf) { std::memset(&conf, 0, sizeof conf); }

bool LoadQAConf(QA_CONF& conf) {
  return ReadSettingsFile(BuildSettingsFilePath(kQAConfFileName, false), kQAConfVersion, conf);
}

bool SaveQAConf(const QA_CONF& conf) {
  return WriteSettingsFile(BuildSettingsFilePath(kQAConfFileName, false), kQAConfVersion, conf);
}

void SetQAStationText(QA_CONF& conf, std::string_view text) {
  // Copied first because the view may lack a terminating zero or point into stationText, which the
  // next line clears.
  const std::string copy(text);
  std::memset(conf.stationText, 0, sizeof conf.stationText);
  CopyUtf8Bounded(conf.stationText, copy.c_str(), kQAStationTextSize);
}
