// DATASET_NAV_ENTRY, one processed dataset as the dataset navigator reads it from an auto-run output
// folder: the summary of "done.txt", the review status of "status.txt", the three CSV track lists
// and, when the summary gives no field centre, the centre worked out from the generated
// observations. The navigator owns the records; the track viewer and the sky-coverage chart read them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "review/dataset_track.h"

using DATASET_NAV_TRACK = DATASET_TRACK;

constexpr const char* kDatasetDoneFile = "done.txt";
constexpr const char* kDatasetStatusFile = "status.txt";
constexpr const char* kDatasetObsFile = "generated_obs_all.txt";
// The track lists, by list index: all tracks, known objects only, unknown only.
constexpr const char* kDatasetTrackListFiles[3] = {"tracks_ascii_all.csv", "tracks_ascii_only_known.csv",
                                                   "tracks_ascii_only_unknown.csv"};
// "status.txt" values.
constexpr int kStatusFileReady = 23;
constexpr int kStatusFileReviewed = 24;

struct DATASET_NAV_ENTRY {
  std::array<std::vector<DATASET_NAV_TRACK>, 3> trackLists;
  std::string path;        // the output folder
  std::string targetName;  // TAR_NAME, at most 103 characters
  double dateObs = 0;      // UNIX seconds (UTC)
  double widthArcmin = 0, heightArcmin = 0, diagArcmin = 0;
  double centreRa = 0, centreDec = 0;  // degrees
  double fwhm = 0;
  double limMag = 0;
  double plateRes = 0;
  int32_t obsId = 0;
  int32_t procTime = 0;  // seconds
  int32_t confCounts[4][3] = {};  // [class 4, 3, 2, 1][list]
  int32_t knownCount = 0, unknownCount = 0;
  int32_t status = 0;  // 0 not finished, 1 ready for review, 2 reviewed
  int32_t row = 0;
  bool selected = false;
  bool fastTracker = false;
  bool hasDateObs = false, hasObsId = false, hasWidth = false, hasHeight = false, hasDiag = false,
       hasCentreRa = false, hasCentreDec = false, hasFwhm = false, hasLimMag = false, hasPlateRes = false,
       hasProcTime = false;
  bool listLoaded[4][3] = {};
  bool knownValid = false, unknownValid = false;
};

// Reads the output folder; never fails: a missing file leaves its values unset.
std::unique_ptr<DATASET_NAV_ENTRY> LoadDatasetEntry(const std::string& outputFolder);
// Known and unknown counts at or above the minimum confidence (4 High ... 1 None); nothing happens
// unless both the known and the unknown list were read.
void UpdateKnownUnknown(DATASET_NAV_ENTRY& entry, int minConfidence);
// Writes "status.txt" ("%i\r\n": 24 reviewed, 23 ready, else 0); a failed write is skipped.
void WriteStatusFile(const DATASET_NAV_ENTRY& entry);
