// Copies of Z.A.Z.O. track records without their in-memory references.
#include "tracking/fast_track.h"

#include <algorithm>
#include <cstring>

// Copies, releases, splits and compares track records whose pointer fields are raw, so a plain
// struct copy shares the original's texts and candidate list. Stripping the pointers gives a copy
// that owns nothing, while the release functions are for the one list that owns what its records
// point to.
FAST_TRACK FastTrackWithoutReferences(const FAST_TRACK& track) {
  FAST_TRACK copy = track;
  copy.satCandidates = nullptr;
  for (const void*& hit : copy.hitObject) hit = nullptr;
  copy.knownObject = nullptr;
  copy.satNumber = nullptr;
  copy.satName = nullptr;
  return copy;
}

char* NewFastTrackText(std::string_view text) {
  char* copy = new char[kFastSatTextSize];
  // Text of 32 characters or more is cut to 31, leaving index 31 for the NUL; a 5-character text
  // gets its NUL at index 5.
  const size_t n = std::min(text.size(), kFastSatTextSize - 1);
  std::memcpy(copy, text.data(), n);
  copy[n] = '\0';
  return copy;
}

// A second call does nothing, because the pointers are nulled and deleting null has no effect.
// knownObject is left alone, being borrowed.
void FreeFastTrackOwned(FAST_TRACK& track) {
  delete[] track.satNumber;
  delete[] track.satName;
  track.satNumber = nullptr;
  track.satName = nullptr;
  // The entries release their satellites' arrays with the list.
  delete static_cast<FastSatCandidateList*>(track.satCandidates);
  track.satCandidates = nullptr;
}

void ClearFastTrackList(FastTrackList& tracks) {
  for (auto& track : tracks)
    if (track) FreeFastTrackOwned(*track);
  tracks.clear();
}

void SplitFastTracksByMatch(const FastTrackList& tracks, std::vector<const FAST_TRACK*>* all,
                            std::vector<const FAST_TRACK*>* known, std::vector<const FAST_TRACK*>* unknown,
                            int count) {
  const size_t n = count < 0 ? tracks.size() : std::min(tracks.size(), static_cast<size_t>(count));
  for (size_t i = 0; i < n; ++i) {
    const FAST_TRACK* track = tracks[i].get();
    if (all != nullptr) all->push_back(track);
    // Either kind of match is enough for the known side.
    auto* side = track->knownObject != nullptr || track->satNumber != nullptr ? known : unknown;
    if (side != nullptr) side->push_back(track);
  }
}

bool SameFastTrack(const FAST_TRACK& a, const FAST_TRACK& b) {
  // The comparison is exact, without tolerance. The memcmp calls cover all five slots, so slots
  // past hitCount must agree too.
  return a.hitCount == b.hitCount && a.startX == b.startX && a.startY == b.startY && a.motionX == b.motionX &&
         a.motionY == b.motionY && a.speed == b.speed && a.pa == b.pa && a.score == b.score &&
         std::memcmp(a.hitX, b.hitX, sizeof a.hitX) == 0 && std::memcmp(a.hitY, b.hitY, sizeof a.hitY) == 0 &&
         std::memcmp(a.hitImage, b.hitImage, sizeof a.hitImage) == 0;
}
