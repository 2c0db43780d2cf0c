// Making track records from detections and preparing them for files.
#include "tracking/img_track.h"

#include <cmath>
#include <cstring>

// Rates a detection by its peak over the square root of its score, and builds records that hold no
// foreign pointer when written or read. A peak of 50 with a score of 25 gives 10; a score below 1
// gives 0, which also avoids dividing by zero.
double TrackQuality(double peak, double score) { return score < 1.0 ? 0.0 : peak / std::sqrt(score); }

IMG_TRACK TrackFromDetection(const TRACK_DETECTION& detection) {
  IMG_TRACK track;
  // Zeroing comes first, as the markers set next for "no match yet" are not zero.
  std::memset(&track, 0, sizeof track);
  track.knownObject = nullptr;
  track.knownDistance = 1e9;
  track.matchValue1 = -1.0;
  track.matchValue2 = -1.0;
  track.trackNumber = -1;
  track.xRateStart = detection.xRateStart;
  track.yRateStart = detection.yRateStart;
  track.xRateEnd = detection.xRateEnd;
  track.yRateEnd = detection.yRateEnd;
  track.score = detection.score;
  track.peak = detection.peak;
  track.x = detection.x;
  track.y = detection.y;
  track.quality = TrackQuality(track.peak, track.score);
  return track;
}

IMG_TRACK TrackForFile(const IMG_TRACK& track) {
  IMG_TRACK stored = track;
  // An address means nothing outside the running program, so it is cleared in the copy and the
  // caller's track keeps its own.
  stored.knownObject = nullptr;
  return stored;
}

IMG_TRACK TrackFromFile(const IMG_TRACK& stored) { return TrackForFile(stored); }

const char* GradeNoteText(uint8_t note) {
  return note == kGradeNoteFixedOnDetector ? "fixed on the detector" : "";
}
