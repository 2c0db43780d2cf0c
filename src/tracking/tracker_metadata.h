// TRACKER_METADATA: the summary of the last tracker run (its configuration, motion-vector count,
// image set size, search time, thresholds and track count), held by the controller and stored in
// track files. Copies are deep: each owns its own configuration copy.
#pragma once

#include <cstdint>
#include <memory>

#include "tracking/tracker_config.h"

// The version of the track files that the metadata belongs to.
constexpr int32_t kTrackerMetadataVersion = 6015;

struct TRACKER_METADATA {
  TRACKER_METADATA() = default;
  TRACKER_METADATA(const TRACKER_METADATA& other);
  TRACKER_METADATA& operator=(const TRACKER_METADATA& other);
  TRACKER_METADATA(TRACKER_METADATA&&) noexcept = default;
  TRACKER_METADATA& operator=(TRACKER_METADATA&&) noexcept = default;

  std::unique_ptr<TRACKER_CONFIG> config;  // the run's configuration, or none
  int32_t motionVectorCount = 0;           // 0 for a run without the adaptive configuration
  int32_t imageCount = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t elapsedSeconds = 0;              // of the search, truncated
  int32_t threshold = 0;
  int32_t sensitivity = 0;
  int32_t minThreshold = 0;
  int32_t trackCount = 0;
  int32_t version = kTrackerMetadataVersion;
};
