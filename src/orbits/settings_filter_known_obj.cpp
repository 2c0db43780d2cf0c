// The known-object filter record on disk and its hiding rule.
#include "orbits/settings_filter_known_obj.h"

#include <cstring>

#include "core/elements_entry.h"
#include "core/settings_file.h"

namespace {

// Each range test that is switched on can hide a known object, and the verdict goes into both the
// return value and one bit of the object's flags. Values equal to an end of a range stay visible.
// Loading starts from the all-zero record, so without a stored file nothing is hidden.
bool OutsideRange(double value, double from, double to) { return value > to || value < from; }

}  // namespace

SETTINGS_FILTER_KNOWN_OBJ MakeDefaultFilterKnownObj() {
  SETTINGS_FILTER_KNOWN_OBJ settings;
  std::memset(&settings, 0, sizeof settings);
  return settings;
}

bool LoadFilterKnownObj(SETTINGS_FILTER_KNOWN_OBJ& settings) {
  settings = MakeDefaultFilterKnownObj();
  return LoadSettings(kSettingsFilterKnownObjFileName, kSettingsFilterKnownObjVersion, settings);
}

bool SaveFilterKnownObj(const SETTINGS_FILTER_KNOWN_OBJ& settings) {
  return SaveSettings(kSettingsFilterKnownObjFileName, kSettingsFilterKnownObjVersion, settings);
}

bool ApplyKnownObjectFilter(const SETTINGS_FILTER_KNOWN_OBJ& settings, OBJ_KNOWN& object) {
  bool hidden = false;
  if (settings.magnitudeOn && OutsideRange(object.mag, settings.magnitudeFrom, settings.magnitudeTo)) hidden = true;
  if (settings.distanceOn && OutsideRange(object.distance, settings.distanceFrom, settings.distanceTo)) hidden = true;
  if (settings.speedOn && OutsideRange(object.speed, settings.speedFrom, settings.speedTo)) hidden = true;
  if (settings.paOn) {
    if (settings.paFrom <= settings.paTo) {
      // An ordinary range such as 60 to 300 hides 20 and 350 and keeps 180. With 300 to 60 the
      // branch below does the reverse: 180 is hidden, 350 and 20 stay.
      if (OutsideRange(object.pa, settings.paFrom, settings.paTo)) hidden = true;
    } else if (object.pa > settings.paTo && object.pa < settings.paFrom) {
      // A range across north (from 300 to 60) leaves out what lies between its ends.
      hidden = true;
    }
  }
  // This comes after the range tests because it overrides their verdict.
  if (settings.excludeComets && object.source_key == kElementsSourceComet) hidden = false;
  if (hidden) {
    object.flags |= kObjKnownFilteredOut;
  } else {
    // Clearing the bit brings back an object that an earlier filter had hidden.
    object.flags &= ~kObjKnownFilteredOut;
  }
  return hidden;
}
