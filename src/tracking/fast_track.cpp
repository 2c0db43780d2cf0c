// Copies of Z.A.Z.O. track records without their in-memory references.
#include "tracking/fast_track.h"

FAST_TRACK FastTrackWithoutReferences(const FAST_TRACK& track) {
  FAST_TRACK copy = track;
  copy.satCandidates = nullptr;
  for (const void*& hit : copy.hitObject) hit = nullptr;
  copy.knownObject = nullptr;
  copy.satNumber = nullptr;
  copy.satName = nullptr;
  return copy;
}
