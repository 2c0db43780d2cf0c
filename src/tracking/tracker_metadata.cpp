// Deep copies of the tracker run metadata.
#include "tracking/tracker_metadata.h"

// Copies a run summary: the copy constructor starts from the default members and leaves the work
// to the assignment.
TRACKER_METADATA::TRACKER_METADATA(const TRACKER_METADATA& other) { *this = other; }

TRACKER_METADATA& TRACKER_METADATA::operator=(const TRACKER_METADATA& other) {
  if (this == &other) return *this;
  config = other.config ? std::make_unique<TRACKER_CONFIG>(*other.config) : nullptr;
  // Copied one by one: a member added to the struct must be added here too.
  motionVectorCount = other.motionVectorCount;
  imageCount = other.imageCount;
  width = other.width;
  height = other.height;
  elapsedSeconds = other.elapsedSeconds;
  threshold = other.threshold;
  sensitivity = other.sensitivity;
  minThreshold = other.minThreshold;
  trackCount = other.trackCount;
  version = other.version;
  return *this;
}
