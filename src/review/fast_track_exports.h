// The Z.A.Z.O. track list leaving the review: CSV lists and track files of all, known and
// unknown tracks (known: a known object or a satellite matched).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tracking/fast_track.h"
#include "tracking/tracker_metadata.h"

class CImgData;

// The CSV text of a list: the header line and one line per track, numbered from 1, each ended by
// "\r\n". The object columns are the matched satellite's (number, name, best separation), else
// the known object's (number, name, distance), else empty.
std::string FastTrackCsvText(const std::vector<const FAST_TRACK*>& tracks);

// One file per non-empty path, of the first count tracks (-1 all), in the order all, known,
// unknown; false at the first file that cannot be written, the files before it staying written.
bool WriteFastTrackCsvFiles(const FastTrackList& tracks, const std::string& pathAll, const std::string& pathKnown,
                            const std::string& pathUnknown, int count);

// What a track file holds besides the tracks and the first image's facts.
struct FastTrackFileSave {
  std::string pathAll, pathKnown, pathUnknown;  // empty: not written
  int count = -1;                               // the first count tracks; -1 all
  int imageCount = 0;
  const TRACKER_METADATA* metadata = nullptr;  // of the current track file; null for none
  std::vector<std::string> imageFileNames;      // name parts of the loaded images
  uint32_t checksum = 0;                        // of the last image's pixels
};

// Track files (version 7015) of the tracks with the first image's thresholds, sensitivity, time,
// exposure, size and plate solution; false with the writer's text in *error.
bool SaveFastTrackFiles(const FastTrackList& tracks, const CImgData& first, const FastTrackFileSave& save,
                        std::string* error);
