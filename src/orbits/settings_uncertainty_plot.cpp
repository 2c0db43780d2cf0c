// The uncertainty plot's settings file.
#include "orbits/settings_uncertainty_plot.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"

// Keeps the settings on disk as a raw image of the packed record: loading lays the file's bytes
// over a default record, and saving replaces the file with the whole record, so a change to the
// struct's layout is also a change of file format.
SETTINGS_UNCERTAINTY_PLOT MakeDefaultUncertaintyPlotSettings() {
  SETTINGS_UNCERTAINTY_PLOT settings;
  // Zeroing the whole record also gives the reserved bytes a fixed value, which matters because
  // they are written to the file with the rest.
  std::memset(&settings, 0, sizeof settings);
  settings.showPlot = 1;
  settings.sequencePoint = kUncertaintySequenceBeginning;
  return settings;
}

std::string UncertaintyPlotSettingsPath() { return GetAppDataDir() + "/" + kSettingsUncertaintyPlotFileName; }

void LoadUncertaintyPlotSettings(SETTINGS_UNCERTAINTY_PLOT& settings) {
  settings = MakeDefaultUncertaintyPlotSettings();
  std::string bytes;
  if (!ReadTextFile(UncertaintyPlotSettingsPath(), bytes)) return;
  // A short file overwrites only the bytes it holds.
  std::memcpy(&settings, bytes.data(), std::min(bytes.size(), sizeof settings));
}

bool SaveUncertaintyPlotSettings(const SETTINGS_UNCERTAINTY_PLOT& settings) {
  return WriteFileAtomic(UncertaintyPlotSettingsPath(),
                         std::span(reinterpret_cast<const uint8_t*>(&settings), sizeof settings));
}
