// Reading and writing the submission window's settings.
#include "reports/settings_send_report.h"

#include <cstring>

#include "core/settings_file.h"

// Loading clears the record first, so absent settings mean empty texts and row 0; saving zeroes
// the reserved bytes in a copy, leaving the caller's record untouched.
bool ReadSendReportSettings(SETTINGS_SEND_REPORT& settings) {
  std::memset(&settings, 0, sizeof settings);
  return LoadSettings(kSendReportSettingsFileName, kSendReportSettingsVersion, settings);
}

bool WriteSendReportSettings(const SETTINGS_SEND_REPORT& settings) {
  SETTINGS_SEND_REPORT out = settings;
  std::memset(out.reserved, 0, sizeof out.reserved);
  return SaveSettings(kSendReportSettingsFileName, kSendReportSettingsVersion, out);
}
