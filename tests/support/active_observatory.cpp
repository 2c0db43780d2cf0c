/*
 * Both functions start from an initialised profile, add it to a fresh local list and mark it
 * active by its unique id. They return what the save reports, or false without saving when the add
 * gives null.
 */
#include "support/active_observatory.h"

#include <cstdio>

#include "core/observatory_info.h"
#include "core/observatory_list.h"

namespace testsupport {

bool StoreActiveObservatoryG96() {
  OBSERVATORY_INFO info;
  InitObservatoryInfo(info);
  std::snprintf(info.name, sizeof info.name, "%s", "Mt. Lemmon");
  std::snprintf(info.mpc_code, sizeof info.mpc_code, "%s", "G96");
  SETTINGS_OBSERVATORY list;
  const OBSERVATORY_INFO* added = AddObservatoryToList(list, info);
  if (added == nullptr) return false;
  // The id is read from the entry the add returned, so it belongs to the listed profile.
  list.active_observatory = added->unique_id;
  return SaveObservatoryList(list);
}

bool StoreActiveObservatoryWithGain() {
  OBSERVATORY_INFO info;
  InitObservatoryInfo(info);
  info.camera_gain = 1.0;
  SETTINGS_OBSERVATORY list;
  const OBSERVATORY_INFO* added = AddObservatoryToList(list, info);
  if (added == nullptr) return false;
  list.active_observatory = added->unique_id;
  return SaveObservatoryList(list);
}

}  // namespace testsupport
