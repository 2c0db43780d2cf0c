// Reading a dataset track's observations for the track viewer.
#include "review/track_c_observations.h"

#include <cstdio>
#include <cstring>

#include "reports/object_ident.h"
#include "reports/observations_file.h"

// Finds a track's folder and reads its observation file into a local list, from which the chosen
// entries are relabelled and moved to the end of the caller's list. Entries already in that list
// stay.
std::string DatasetTrackFolder(const std::string& datasetFolder, int trackNo) {
  char name[32];
  std::snprintf(name, sizeof name, "/tracks/t%05i", trackNo - 1);
  return datasetFolder + name;
}

bool ReadTrackCObservations(const std::string& datasetFolder, const DATASET_TRACK& track, ObservationList& list) {
  ObservationList read;
  if (!ReadObservationsObs(DatasetTrackFolder(datasetFolder, track.trackNo) + "/observations.obs", read, true)) {
    return false;
  }
  const std::string number = track.objNumber == "---" ? std::string() : track.objNumber;
  const std::string name = track.objName == "---" ? std::string() : track.objName;
  char permID[kObsTextSize] = {};
  char provID[kObsTextSize] = {};
  // When both values are absent the buffers stay zeroed, so the copies below erase any identity
  // read from the file.
  if (!number.empty() || !name.empty()) NormalizeObjectIdent(number.c_str(), name.c_str(), permID, provID, kObsTextSize);
  char trkSub[kObsTextSize];
  // The label uses the track number itself, unlike the folder: track 12 is "C00012" but lies in
  // "t00011".
  std::snprintf(trkSub, sizeof trkSub, "C%05i", track.trackNo);
  for (ObservationPtr& entry : read) {
    if (entry->trkSub[0] != 'C') continue;
    std::memcpy(entry->permID, permID, sizeof permID);
    std::memcpy(entry->provID, provID, sizeof provID);
    std::memcpy(entry->trkSub, trkSub, sizeof trkSub);
    entry->selected = 1;
    // Moved last, because the entry must not be used afterwards.
    list.push_back(std::move(entry));
  }
  return true;
}
