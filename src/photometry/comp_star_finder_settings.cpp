// The comparison-star finder's settings file.
#include "photometry/comp_star_finder_settings.h"

#include <algorithm>

#include "core/settings_file.h"

// Resets the caller's record to defaults before loading the stored one, saves a record under the
// same file name and version, and clamps its limits.
bool ReadCompStarFinderSettings(SETTINGS_COMP_STAR_FINDER* settings) {
  *settings = SETTINGS_COMP_STAR_FINDER{};
  return LoadSettings(kCompStarFinderSettingsFile, kCompStarFinderSettingsVersion, *settings);
}

bool WriteCompStarFinderSettings(const SETTINGS_COMP_STAR_FINDER& settings) {
  return SaveSettings(kCompStarFinderSettingsFile, kCompStarFinderSettingsVersion, settings);
}

// Clamps each limit by itself, so a minimum above its maximum stays that way; 120 in visMax
// becomes 100. The radius and the switches are left alone.
void ClampCompStarFinderSettings(SETTINGS_COMP_STAR_FINDER* s) {
  for (double* v : {&s->magMin, &s->magMax}) *v = std::clamp(*v, 0.0, 99.0);
  for (int32_t* v : {&s->aduMin, &s->aduMax}) *v = std::clamp(*v, 0, 1000000);
  for (double* v : {&s->bvMin, &s->bvMax, &s->vrMin, &s->vrMax}) *v = std::clamp(*v, -99.0, 99.0);
  for (double* v : {&s->visMin, &s->visMax}) *v = std::clamp(*v, 0.0, 100.0);
  for (double* v : {&s->snrMin, &s->snrMax}) *v = std::clamp(*v, 0.0, 1000000.0);
}
