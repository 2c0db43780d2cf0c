// The row/column defect fixer's settings record and its file.
#include "processing/settings_line_fixer.h"

#include <cstring>

#include "core/settings_file.h"

void InitLineFixerSettings(SETTINGS_LINE_FIXER* s) {
  // Clears padding and reserved too, because the whole record goes to the file byte for byte.
  std::memset(s, 0, sizeof(*s));
  s->vertical = 1;
  s->compareMax = 1;
  s->compareMin = 1;
  s->firstOrder = 1;
  s->passes = 1;
  s->windowSize = 50;
  s->aduOffset = 10;
}

bool ReadLineFixerSettings(SETTINGS_LINE_FIXER* s) {
  // The defaults go in before the load, so a failed load still leaves the caller a full record.
  InitLineFixerSettings(s);
  return LoadSettings(kLineFixerSettingsFile, kLineFixerSettingsVersion, *s);
}

bool SaveLineFixerSettings(const SETTINGS_LINE_FIXER& s) {
  return SaveSettings(kLineFixerSettingsFile, kLineFixerSettingsVersion, s);
}
