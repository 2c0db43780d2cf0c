// Z.A.Z.O. tracks against catalogued artificial satellites.
#include "review/fast_track_artsat_match.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/astro_math.h"
#include "core/file_utils.h"
#include "core/status_log.h"
#include "core/time_utils.h"
#include "platform/dispatch.h"
#include "satellites/artsat_computation.h"
#include "satellites/observer_site.h"
#include "satellites/satellite_observation.h"

namespace {

// A separation no pass search finds: the candidate is out of the window or cannot be propagated.
constexpr double kArtSatNoPass = 1e9;
constexpr double kArtSatPassStepSeconds = 10.0;
constexpr int kArtSatPassSteps = 20;
constexpr double kArtSatPassReachSeconds = 3600.0;

struct ArtSatSite {
  double latitude, longitude, height;
};

// The run's snapshot of the images as the satellite queries take their times from it.
class MatchRunImages : public ArtSatHost {
 public:
  explicit MatchRunImages(const ArtSatMatchRun& run) : run_(run) {}
  bool HasObservatory() override { return run_.hasObservatory; }
  std::vector<double> LoadedImageMidTimes() override { return run_.imageMidTimes; }
  bool MatchFieldCentre(double*, double*) override { return false; }

 private:
  const ArtSatMatchRun& run_;
};

// The candidate's J2000 place (degrees) from the site at UNIX time t, with its rate (arcseconds per
// minute) and direction (degrees) when asked for; false when the elements cannot be propagated.
bool ObserveArtSatCandidate(const TLE_RECORD& tle, const ArtSatSite& site, double t, double* ra, double* dec,
                      double* rate = nullptr, double* pa = nullptr) {
  double jd = 0;
  UnixTimeToJD(&jd, t);
  double observer[3], later[3], dpt[2];
  ComputeObserverPosition(observer, dpt, site.latitude, site.longitude, site.height, jd);
  if (rate != nullptr) ComputeObserverPosition(later, dpt, site.latitude, site.longitude, site.height, jd + 1e-5);
  double satellite[3], range = 0, horizon[6] = {0, 0, 0, 0, 0, 0}, r = 0, p = 0;
  uint8_t shadow = 0;
  // Without a profile the motion call reports false for the Moon alone; the range tells whether
  // the propagation itself worked.
  ComputeSatelliteObservation(tle, observer, rate != nullptr ? later : nullptr, satellite, ra, dec, jd, dpt[0], dpt[1],
                              &range, &shadow, horizon, &r, &p, nullptr);
  if (rate != nullptr) *rate = r;
  if (pa != nullptr) *pa = p;
  return range > 0;
}

// Separation in arcminutes of the candidate at t from the track's first hit.
double ArtSatSeparationAt(const TLE_RECORD& tle, const ArtSatSite& site, double t, double ra1, double dec1) {
  double ra = 0, dec = 0;
  if (!ObserveArtSatCandidate(tle, site, t, &ra, &dec)) return kArtSatNoPass;
  return AngularSeparation(ra, dec, ra1, dec1) / 60.0;
}

// Whether entry a goes before entry b: by the smaller separation when five times the separations'
// difference exceeds the difference of the time offsets' sizes (arcminutes against seconds),
// otherwise by the smaller time offset.
bool SatCandidateBefore(const FastSatCandidate& a, const FastSatCandidate& b) {
  const double sa = a.separation, sb = b.separation;
  const double da = std::fabs(a.satellite.timingOffset), db = std::fabs(b.satellite.timingOffset);
  if (5.0 * std::fabs(sa - sb) > std::fabs(da - db)) return sa < sb;
  return da < db;
}

// Stable insertion sort of the list's order; the rule need not be transitive, so only
// neighbours are ever swapped. Returns the new position of the entry that was at `tracked`.
size_t SortSatCandidates(FastSatCandidateList& list, size_t tracked) {
  for (size_t i = 1; i < list.size(); ++i) {
    for (size_t j = i; j > 0 && SatCandidateBefore(list[j], list[j - 1]); --j) {
      std::swap(list[j], list[j - 1]);
      if (tracked == j) {
        tracked = j - 1;
      } else if (tracked == j - 1) {
        tracked = j;
      }
    }
  }
  return tracked;
}

// The text without one trailing line end, as a new owned track text.
char* SatCandidateText(const char* field, size_t size) {
  char text[kFastSatTextSize + 1];
  const size_t n = std::min(strnlen(field, size), sizeof text - 1);
  std::memcpy(text, field, n);
  text[n] = '\0';
  StripLineEnd(text);
  return NewFastTrackText(text);
}

void TakeHeadSatCandidate(FAST_TRACK& track, const ARTSAT_POS& head) {
  delete[] track.satNumber;
  delete[] track.satName;
  track.satNumber = SatCandidateText(head.objectNumber, sizeof head.objectNumber);
  track.satName = SatCandidateText(head.name, sizeof head.name);
  track.satRate = static_cast<float>(head.speedClosest);
  track.satPA = static_cast<float>(head.paClosest);
  track.satGroupCode = head.groupCode;
  track.offset = static_cast<float>(head.timingOffset);
}

}  // namespace

size_t AddSatCandidate(FastSatCandidateList& list, FastSatCandidate entry) {
  const double separation = entry.separation;
  const double offset = std::fabs(entry.satellite.timingOffset);
  if (list.size() >= kFastTrackMaxSatCandidates &&
      std::none_of(list.begin(), list.end(), [&](const FastSatCandidate& e) {
        return e.separation > separation || std::fabs(e.satellite.timingOffset) > offset;
      })) {
    return kSatCandidateDropped;
  }
  list.push_back(std::move(entry));
  size_t at = SortSatCandidates(list, list.size() - 1);
  while (list.size() > kFastTrackMaxSatCandidates) {
    FreeArtSatEntry(&list.back().satellite);
    list.pop_back();
  }
  return at < list.size() ? at : kSatCandidateDropped;
}

FastSatCandidateList* FastTrackSatCandidates(const FAST_TRACK& track) {
  return static_cast<FastSatCandidateList*>(track.satCandidates);
}

bool MatchTrackWithArtSat(FAST_TRACK& track, const ARTSAT_POS& candidate, double tTrack, double tMid,
                          double latitude, double longitude, double height, const SETTINGS_ARTSAT_MATCH& settings) {
  if (!candidate.tle) return false;
  const TLE_RECORD& tle = *candidate.tle;
  const ArtSatSite site{latitude, longitude, height};
  const bool st = candidate.groupCode == kArtSatGroupST;
  const double window = st ? settings.alongST : settings.alongOther;
  const double ra1 = track.hitRA[0], dec1 = track.hitDec[0];

  double best = ArtSatSeparationAt(tle, site, tMid, ra1, dec1);
  double bestTime = tMid;
  if (window > 0 && std::fabs(tMid - tTrack) > window) best = kArtSatNoPass;
  // Newton steps on the separation from 10 s after the reference time, within an hour of it.
  double t = tMid + kArtSatPassStepSeconds;
  for (int step = 0; step < kArtSatPassSteps; ++step) {
    if (std::fabs(t - tMid) > kArtSatPassReachSeconds) break;
    const double a = ArtSatSeparationAt(tle, site, t, ra1, dec1);
    const double b = ArtSatSeparationAt(tle, site, t + 1.0, ra1, dec1);
    if (a >= kArtSatNoPass || b >= kArtSatNoPass || std::fabs(b - a) <= 1e-12) break;
    if (a < best && (window <= 0 || std::fabs(t - tTrack) < window)) {
      best = a;
      bestTime = t;
    }
    t -= a / (b - a);
  }

  double ra = 0, dec = 0, rate = 0, pa = 0;
  ObserveArtSatCandidate(tle, site, bestTime, &ra, &dec, &rate, &pa);
  const double dt = bestTime - tTrack;
  ARTSAT_MATCH_TEST test;
  test.groupCode = candidate.groupCode;
  test.userTrack = track.manual != 0;
  test.separation = best;
  test.timeOffset = dt;
  test.satelliteRate = rate;
  test.trackRate = track.speed;
  test.satellitePA = pa;
  test.trackPA = track.pa;
  if (!ArtSatMatchAccepts(settings, test)) return false;

  auto* list = FastTrackSatCandidates(track);
  if (list == nullptr) {
    list = new FastSatCandidateList;
    track.satCandidates = list;
  }
  FastSatCandidate entry;
  entry.separation = static_cast<float>(best);
  CopyArtSatPos(&entry.satellite, candidate);
  entry.satellite.speedClosest = rate;
  entry.satellite.paClosest = pa;
  entry.satellite.distClosest = best;
  entry.satellite.timingOffset = dt;
  const size_t at = AddSatCandidate(*list, std::move(entry));
  if (at == 0) TakeHeadSatCandidate(track, list->front().satellite);
  return at != kSatCandidateDropped;
}

int ArtSatMatchBlockCount(int processors) {
  const int p = processors < 4 ? 3 : processors;
  return std::min(p, 6) - 2;
}

void RunArtSatMatch(const std::vector<FAST_TRACK*>& tracks, const ArtSatMatchRun& run) {
  ARTSAT_QUERY query;
  query.kind = kArtSatMatch;
  if (run.custom) {
    query.timePoints = {run.customTime};
  } else {
    // The middle image's time; without an observatory (told) or images nothing is asked.
    MatchRunImages images(run);
    query.timePoints = GetArtSatMidTime(images);
    if (query.timePoints.empty()) return;
  }
  query.referenceTime = query.timePoints.front();
  struct Release {
    ArtSatPosList* list;
    ~Release() { FreeArtSatList(list); }
  } release{&query.results};
  if (!run.fetchCandidates || !run.fetchCandidates(query)) return;

  AddStatusString("Matching ArtSats with tracks...");
  SETTINGS_ARTSAT_MATCH settings;
  LoadArtSatMatchSettings(&settings);
  for (ARTSAT_POS& candidate : query.results) {
    candidate.tle.reset();
    if (!candidate.tleInfo) continue;
    TLE_RECORD tle{};
    // Checksum mismatches (1 to 3) leave usable elements.
    if (ParseTLE(candidate.tleInfo->line1, candidate.tleInfo->line2, &tle) >= 0) candidate.tle = tle;
  }

  ArtSatSite site{};
  double tMid = 0;
  if (run.custom) {
    site = {run.customLatitude, run.customLongitude, run.customHeight};
    tMid = run.customTime;
  } else if (run.hasObservatory) {
    site = {run.latitude, run.longitude, run.height};
    tMid = run.datasetMidTime;
  } else {
    AddStatusString("ArtSat match: Error: Please specify observatory settings");
    return;
  }
  for (ARTSAT_POS& candidate : query.results) {
    if (!candidate.tle) continue;
    double ra = 0, dec = 0;
    ObserveArtSatCandidate(*candidate.tle, site, tMid, &ra, &dec, &candidate.speedRef, &candidate.paRef);
  }

  const ArtSatPosList& candidates = query.results;
  const size_t blocks = static_cast<size_t>(ArtSatMatchBlockCount(run.processorCount));
  auto matchBlock = [&](size_t block) {
    for (size_t i = block; i < tracks.size(); i += blocks) {
      FAST_TRACK& track = *tracks[i];
      FreeFastTrackOwned(track);
      double tTrack = run.customTime;
      if (!run.custom) {
        const int image = track.hitImage[0];
        if (image < 0 || static_cast<size_t>(image) >= run.imageMidTimes.size()) continue;
        tTrack = run.imageMidTimes[static_cast<size_t>(image)];
      }
      for (const ARTSAT_POS& candidate : candidates)
        MatchTrackWithArtSat(track, candidate, tTrack, tMid, site.latitude, site.longitude, site.height, settings);
    }
  };
  platform::DispatchGroup group;
  for (size_t b = 0; b < blocks; ++b) group.Async([&matchBlock, b] { matchBlock(b); });
  group.Wait();
  AddStatusString("ArtSat matching completed.");
}
