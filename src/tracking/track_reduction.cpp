// Track creation, sorting, duplicate removal and the cap on the track count.
#include "tracking/track_reduction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "image/img_data.h"
#include "orbits/obj_known.h"
#include "tracking/eval_thresholds.h"
#include "tracking/settings_tracker.h"
#include "tracking/tracker_result.h"
#include "tracking/tracker_search_host.h"

namespace {

// Two separate bits, so that one pixel can carry both marks and a search for one kind passes over
// the other.
constexpr uint8_t kMarkNow = 2;     // a retained track's position
constexpr uint8_t kMarkLater = 4;   // its position half a span later

struct Point {
  int x;
  int y;
};

// The duplicate mask of the image: one byte per pixel.
class DuplicateMask {
 public:
  // A negative size counts as zero and gives an empty mask; the range checks of AnyNear and Mark
  // then return before touching a byte.
  DuplicateMask(int width, int height)
      : m_width(width), m_height(height), m_bytes(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0)) {}

  // Whether a byte with `bit` lies in the square of radius 15 round p; no when the square would
  // reach beyond the image.
  bool AnyNear(Point p, uint8_t bit) const {
    const int r = kTrackDuplicateRadius;
    // In an image 100 pixels wide, x from 15 to 84 is searched. The check also keeps the loops
    // below, which have no bounds tests, inside the mask.
    if (p.x < r || p.y < r || p.x >= m_width - r || p.y >= m_height - r) return false;
    for (int y = p.y - r; y <= p.y + r; ++y) {
      const uint8_t* row = &m_bytes[static_cast<size_t>(y) * m_width];
      for (int x = p.x - r; x <= p.x + r; ++x) {
        if (row[x] & bit) return true;
      }
    }
    return false;
  }

  void Mark(Point p, uint8_t bit) {
    // Marks are accepted right up to the edge, unlike searches. A track at x = 5 is not tested
    // itself, but its mark still rules out a weaker one at x = 18, whose square begins at 3.
    if (p.x < 0 || p.y < 0 || p.x >= m_width || p.y >= m_height) return;
    m_bytes[static_cast<size_t>(p.y) * m_width + p.x] |= bit;
  }

 private:
  int m_width;
  int m_height;
  std::vector<uint8_t> m_bytes;
};

// truncate(half / meanRate + position), or nothing when that is not finite or not an int32.
std::optional<int> AdvancedCoordinate(double half, double rateStart, double rateEnd, int position) {
  // Rates are seconds per pixel, so time is divided by them. With half = 600, rates 100 and 140
  // and position 200, the mean rate is 120, the motion 5 pixels and the result 205. A mean rate of
  // zero gives no finite value and is caught below.
  const double value = std::trunc(half / ((rateStart + rateEnd) / 2) + position);
  // The range is tested while the value is still a double, since converting one that does not fit
  // an int is undefined.
  if (!std::isfinite(value) || value < std::numeric_limits<int32_t>::min() ||
      value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

// Whether the track duplicates a retained one; marks it when it does not.
bool IsDuplicate(const IMG_TRACK& track, double half, DuplicateMask& mask) {
  const Point now{track.x, track.y};
  if (mask.AnyNear(now, kMarkNow)) return true;
  const std::optional<int> x2 = AdvancedCoordinate(half, track.xRateStart, track.xRateEnd, track.x);
  const std::optional<int> y2 = AdvancedCoordinate(half, track.yRateStart, track.yRateEnd, track.y);
  // Both coordinates are needed for a later position; if either is missing, the track is judged by
  // its present place alone.
  const bool later = x2 && y2;
  if (later && mask.AnyNear(Point{*x2, *y2}, kMarkLater)) return true;
  // Marking waits until both searches have failed, or the track would find its own mark. Rejected
  // tracks leave no mark: of tracks at x = 100, 112 and 124 in one row, the second is dropped and
  // the third stays, being 24 pixels from the first.
  mask.Mark(now, kMarkNow);
  if (later) mask.Mark(Point{*x2, *y2}, kMarkLater);
  return false;
}

// The span of observation start times of the image's frame table, seconds.
double FrameSpan(const CImgData& image) {
  const int n = image.GetFrameCount();
  const IMG_FRAME_ENTRY* frames = image.GetFrameTable();
  if (n < 1 || frames == nullptr) return 0;
  // Takes the table to be in time order. A single frame gives a span of 0.
  return frames[n - 1].startTime - frames[0].startTime;
}

}  // namespace

void CreateTracksFromDetections(const std::vector<TRACK_DETECTION>& detections, TrackList& tracks) {
  for (const TRACK_DETECTION& detection : detections) {
    tracks.push_back(std::make_unique<IMG_TRACK>(TrackFromDetection(detection)));
  }
  // Tracks that were in the list before the call are sorted along with the new ones, so positions
  // in the list can change.
  SortTracksByQuality(tracks);
}

void DetectionsToTracks(TrackList& tracks, std::vector<TRACK_DETECTION>& detections) {
  for (const TRACK_DETECTION& detection : detections) {
    tracks.push_back(std::make_unique<IMG_TRACK>(TrackFromDetection(detection)));
  }
  detections.clear();
}

void SortTracksByQuality(TrackList& tracks) {
  std::stable_sort(tracks.begin(), tracks.end(), [](const std::unique_ptr<IMG_TRACK>& a,
                                                    const std::unique_ptr<IMG_TRACK>& b) {
    // The comparison must stay strict: with >=, equal qualities would break the ordering that the
    // sort relies on.
    return a->quality > b->quality;
  });
}

void ReduceTracks(TrackList& tracks, int width, int height, double span, int32_t maxTracks) {
  const double half = span / 2;
  DuplicateMask mask(width, height);
  TrackList kept;
  for (std::unique_ptr<IMG_TRACK>& track : tracks) {
    // The first track at a place wins, so the list order decides which one survives. Kept tracks
    // change owner without being copied, so pointers to them stay valid; duplicates remain in the
    // old list and are deleted when it is replaced at the end.
    if (!IsDuplicate(*track, half, mask)) kept.push_back(std::move(track));
  }
  // A negative limit counts as 0 and empties the list. The cap follows the duplicate removal so
  // that duplicates do not use up places.
  const auto cap = static_cast<size_t>(std::max(maxTracks, 0));
  if (kept.size() > cap) kept.resize(cap);
  tracks = std::move(kept);
}

void ReduceTracksOfImage(const CImgData& image, TrackList& tracks, const EvalThresholds* eval) {
  int32_t settingsMax = kDefaultMaxTracks;
  // The default goes in first, as the value that holds if no limit is loaded.
  LoadMaxTracks(settingsMax);
  ReduceTracks(tracks, image.GetWidth(), image.GetHeight(), FrameSpan(image), EffectiveMaxTracks(eval, settingsMax));
}

IMG_TRACK* AddTrack(TrackList& tracks, int x, int y, OBJ_KNOWN* known, double xRateStart, double yRateStart,
                    double xRateEnd, double yRateEnd) {
  auto track = std::make_unique<IMG_TRACK>();  // value-initialised: every byte zero
  track->knownObject = known;
  track->xRateStart = xRateStart;
  track->yRateStart = yRateStart;
  track->xRateEnd = xRateEnd;
  track->yRateEnd = yRateEnd;
  track->x = x;
  track->y = y;
  // The known object's values are copied into the track, so later changes to the object do not
  // reach them.
  if (known != nullptr) {
    track->knownSpeed = known->speed;
    track->knownPA = known->pa;
    track->knownValue = known->mag;
  }
  tracks.push_back(std::move(track));
  // The list owns the track. The pointer survives further additions, as the track itself does not
  // move, but not the track's removal by ReduceTracks or a clear.
  return tracks.back().get();
}

int CreateAndReduceTracks(const CImgData& reference, TrackerResult& result, TrackerSearchHost& host,
                          const EvalThresholds* eval) {
  TrackList& tracks = result.tracks;
  host.SetProgressText("Creating tracks...");
  tracks.clear();
  // This call leaves the list sorted by quality, which the reduction below depends on. The
  // detections stay in the result.
  CreateTracksFromDetections(result.detections, tracks);
  host.SetProgressText("Reducing tracks...");
  ReduceTracksOfImage(reference, tracks, eval);
  host.SetProgressText("Track creation finished");
  return static_cast<int>(tracks.size());
}
