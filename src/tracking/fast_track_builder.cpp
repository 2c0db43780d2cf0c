// Detection and linking of the Z.A.Z.O. search.
#include "tracking/fast_track_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "image/img_data.h"
#include "tracking/fast_object_detection.h"
#include "tracking/fast_search_host.h"
#include "tracking/fast_track_linking.h"

namespace {

// Removes the first occurrence of object from list, keeping the order.
void RemoveFastObject(FastObjectList& list, const FAST_OBJECT* object) {
  const auto at = std::find(list.begin(), list.end(), object);
  if (at != list.end()) list.erase(at);
}

// Follows the hit pointers, so the objects must still be alive in the store; null slots are
// skipped.
bool HoldsUsedHit(const FAST_TRACK& track) {
  for (int k = 0; k < std::min(track.hitCount, kFastTrackMaxHits); ++k) {
    const auto* hit = static_cast<const FAST_OBJECT*>(track.hitObject[k]);
    if (hit != nullptr && hit->used) return true;
  }
  return false;
}

}  // namespace

void BuildFastTracks(FAST_SEARCH_PARAMS& params, FastTrackList& tracks, FastSearchHost& host) {
  FastTrackBuilder(params, tracks, host).Build();
}

double FastTrackBuilder::TimeOf(int image) {
  const CImgData* img = m_host.GetImage(image);
  return img != nullptr ? img->GetObsTime() : 0.0;
}

// Image 0 supplies the exposure, scale, size and background median for the whole run; without it
// the run ends with an empty track list.
void FastTrackBuilder::Build() {
  ClearFastTrackList(m_tracks);
  m_count = m_host.GetImageCount();
  CImgData* first = m_count > 0 ? m_host.GetImage(0) : nullptr;
  if (first == nullptr) return;
  m_params.exposure = first->GetExposure();
  m_params.pixelScale = first->GetPixelScale();
  m_params.width = first->GetWidth();
  m_params.height = first->GetHeight();
  m_params.backgroundMedian = first->GetBackgroundMedian();
  ComputeFastTrailSpeed(m_params);
  // One byte per pixel of image 0. The factors are widened before multiplying so that the product
  // is not limited to int, and a negative size gives an empty map.
  m_params.visited.assign(size_t(std::max(m_params.width, 0)) * size_t(std::max(m_params.height, 0)), 0);
  m_params.objectLists.clear();
  m_params.objectLists.reserve(size_t(m_count));

  for (int k = 0; k < m_count; ++k) {
    if (m_host.IsAbortRequested()) break;
    m_host.SetProgressStatus(k, m_count, "Identifying detections...");
    m_params.currentImage = k;
    DetectFastObjects(m_params, m_host, m_scan);
  }
  Link();

  // The objects go with the run; nothing in the kept records may point at them.
  for (auto& track : m_tracks)
    for (const void*& hit : track->hitObject) hit = nullptr;
  m_params.objectLists.clear();
  m_params.objectStore.clear();
  m_params.visited.clear();
  m_params.visited.shrink_to_fit();
}

void FastTrackBuilder::Link() {
  // Counted again because Link can also be called on its own, without Build.
  m_count = m_host.GetImageCount();
  // Images not reached after an abort have empty lists, so list k always belongs to image k.
  m_params.objectLists.resize(size_t(std::max(m_count, 0)));
  for (int a = 0; a < m_count; ++a) {
    if (m_host.IsAbortRequested()) break;
    m_host.SetProgressStatus(a, m_count, "Creating tracks...");
    LinkFrom(a);
  }
}

// A track needs at least three images after a: of four images only image 0 starts tracks, and
// PairImages lets it pair with image 1 or 2 but not with 3.
void FastTrackBuilder::LinkFrom(int a) {
  if (a >= m_count - 3) return;
  bool strict = false;
  // i counts the images skipped between a and e, so a maxImageGap of 1 tries a + 1 and a + 2. A
  // strict pairing applies the tighter maxStrictGap to the next e.
  for (int e = a + 1, i = 0; e < m_count; ++e, ++i) {
    if (i > m_params.maxImageGap || (strict && i > m_params.maxStrictGap)) break;
    strict = PairImages(a, e);
    if (m_params.nextImageOnly || (strict && m_params.stopAfterStrictPair)) break;
  }
}

bool FastTrackBuilder::PairImages(int a, int e) {
  if (a >= m_count - 1 || e >= m_count - 1) return false;
  FastObjectList& first = m_params.objectLists[size_t(a)];
  // Decided once, before anything is erased, so every object of this pass meets the same test
  // while the list shrinks.
  const bool strict = m_params.strictAllowed && int(first.size()) >= m_params.strictObjectCount;
  // i moves on only when the object stays; after an erase the next object already sits at i.
  for (size_t i = 0; i < first.size();) {
    FAST_OBJECT* o1 = first[i];
    if (IsFastObjectRejected(m_params, *o1, strict) || PairObject(o1, a, e)) {
      first.erase(first.begin() + std::ptrdiff_t(i));
      continue;
    }
    ++i;
  }
  return strict;
}

bool FastTrackBuilder::PairObject(FAST_OBJECT* o1, int a, int e) {
  FastObjectList& second = m_params.objectLists[size_t(e)];
  const bool strict2 = m_params.strictAllowed && int(second.size()) >= m_params.strictObjectCount;
  const double t1 = TimeOf(a), t2 = TimeOf(e);
  for (size_t j = 0; j < second.size();) {
    FAST_OBJECT* o2 = second[j];
    if (IsFastObjectRejected(m_params, *o2, strict2)) {
      second.erase(second.begin() + std::ptrdiff_t(j));
      continue;
    }
    // Advanced before the tests below, so that each continue moves on to the next object.
    ++j;
    if (PercentDifference(o1->strength, o2->strength) > m_params.maxStrengthDiff) continue;
    double speed = 0.0, pa = 0.0;
    FastSpeedAndPA(&speed, &pa, o1->ra, o1->dec, o2->ra, o2->dec, std::fabs(t2 - t1));
    if (speed > m_params.maxSpeed) continue;

    FAST_TRACK track = StartFastTrack(m_params, *o1, a, t1, *o2, e, t2);
    m_claimed.clear();
    // The starting pair is claimed here and Extend adds each later hit, so Accept can mark all
    // objects of the track.
    m_claimed.push_back(o1);
    m_claimed.push_back(o2);
    Extend(track, e, strict2);
    FinishFastTrackMeans(track);
    const bool passed = FastTrackPassesAcceptance(m_params, track);
    // Set before the record is copied into the list, because Accept deletes unaccepted tracks that
    // hold a used hit and would otherwise delete this one.
    if (passed) track.accepted = 1;
    // Tracks that fail are stored too; they stay until an accepted track uses one of their
    // objects.
    m_tracks.push_back(std::make_unique<FAST_TRACK>(track));
    if (passed) {
      Accept(o1, o2);
      RemoveFastObject(second, o2);
      return true;
    }
  }
  return false;
}

void FastTrackBuilder::Extend(FAST_TRACK& track, int e, bool strict) {
  const double t2 = TimeOf(e);
  for (int c = e + 1, j = 0; c < m_count; ++c, ++j) {
    if (j > m_params.maxImageGap || (strict && j > m_params.maxStrictGap)) break;
    if (m_host.GetImage(c) == nullptr) continue;
    // Read again for each image, since a hit added for the previous image changes which hit is
    // last.
    const double tLast = TimeOf(track.hitImage[track.hitCount - 1]);
    const FAST_OBJECT* best =
        ExtendFastTrack(m_params, track, m_params.objectLists[size_t(c)], c, t2, tLast, TimeOf(c));
    if (best != nullptr) m_claimed.push_back(const_cast<FAST_OBJECT*>(best));
  }
}

// o1 has to stay in its list here: PairImages erases it by index, and if it were already gone the
// object that slid into its place would be lost instead.
void FastTrackBuilder::Accept(const FAST_OBJECT* o1, const FAST_OBJECT* o2) {
  // Marking comes first, as both removals below test the used flag.
  for (FAST_OBJECT* object : m_claimed) object->used = 1;
  std::erase_if(m_tracks, [](const std::unique_ptr<FAST_TRACK>& t) { return !t->accepted && HoldsUsedHit(*t); });
  // The callers take o1 and o2 out of the lists they walk.
  for (FastObjectList& list : m_params.objectLists)
    std::erase_if(list, [&](const FAST_OBJECT* o) { return o->used && o != o1 && o != o2; });
}
