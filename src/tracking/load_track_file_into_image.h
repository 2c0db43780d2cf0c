// Reading a track file into an image (thresholds, time, exposure and plate solution) and into the
// caller's track lists and run metadata.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tracking/fast_track.h"
#include "tracking/img_track.h"
#include "tracking/tracker_metadata.h"

class CImgData;

// Receives the file's run metadata (null when the file has none); the receiver keeps a copy.
using TrackerMetadataSink = std::function<void(const TRACKER_METADATA* metadata)>;

// Reads the file at path into image (thresholds, sensitivity, time, exposure, the plate solution
// when the image has none, the size of an image without pixels), into tracks (the image's tracks,
// replaced), fastTracks (its Z.A.Z.O. tracks; skipped when null) and storeMetadata (skipped when
// empty). The file's image
// count must equal loadedImages unless the image is a track-file placeholder or loadedImages is 0.
// names, when given, receives the file's image names; namesOnly stops there. A file that cannot
// be read changes nothing.
bool LoadTrackFileIntoImage(CImgData& image, TrackList& tracks, const std::string& path, int loadedImages,
                            FastTrackList* fastTracks, const TrackerMetadataSink& storeMetadata,
                            std::vector<std::string>* names, bool namesOnly);
