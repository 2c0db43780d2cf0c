// Reading and writing the link results window's settings file.
#include "review/settings_link_results.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

// Gives the link results window its filter defaults and stores them. Loading resets the record,
// reads the file over it and then limits the links per object to what the window can offer, while
// the q filter is taken as stored.
void ResetSettingsLinkResults(SETTINGS_LINK_RESULTS& settings) {
  std::memset(&settings, 0, sizeof(settings));
  // Kept ready although the exclusion starts off; once on, a link with q 1.3 stays listed and one
  // with 1.2 does not.
  settings.qFilter = 1.3;
  settings.linksPerObject = 2;
}

bool LoadSettingsLinkResults(SETTINGS_LINK_RESULTS& settings) {
  ResetSettingsLinkResults(settings);
  const bool read = ReadSettingsFile(BuildSettingsFilePath(kSettingsLinkResultsFileName, false),
                                     kSettingsLinkResultsVersion, settings);
  // The pop-up offers 1 to 5 only.
  if (settings.linksPerObject < 1 || settings.linksPerObject > 5) settings.linksPerObject = 2;
  // True also when a stored count such as 7 was replaced by 2.
  return read;
}

bool SaveSettingsLinkResults(const SETTINGS_LINK_RESULTS& settings) {
  return WriteSettingsFile(BuildSettingsFilePath(kSettingsLinkResultsFileName, false), kSettingsLinkResultsVersion,
                           settings);
}
