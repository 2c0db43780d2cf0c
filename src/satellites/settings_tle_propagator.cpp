// The TLE propagator's settings record.
#include "satellites/settings_tle_propagator.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"
#include "satellites/propagation_times.h"

// Stores the propagator's step choice in a record padded with reserved bytes; loading sets the
// default and then overlays the stored record, and saving writes the record back.
void SetTLEPropagatorDefaults(SETTINGS_TLE_PROPAGATOR* settings) {
  std::memset(settings, 0, sizeof(*settings));
  // Zeroing alone would not select this choice, because its enum value is 100.
  settings->stepChoice = static_cast<int32_t>(PropagationStep::kSameAsPlanner);
}

bool LoadTLEPropagatorSettings(SETTINGS_TLE_PROPAGATOR* settings) {
  // Gives the caller a valid choice even when the read returns false.
  SetTLEPropagatorDefaults(settings);
  return ReadSettingsFile(BuildSettingsFilePath(kTLEPropagatorSettingsFile, false), kTLEPropagatorSettingsVersion,
                          *settings);
}

bool SaveTLEPropagatorSettings(const SETTINGS_TLE_PROPAGATOR& settings) {
  return WriteSettingsFile(BuildSettingsFilePath(kTLEPropagatorSettingsFile, false), kTLEPropagatorSettingsVersion,
                           settings);
}
