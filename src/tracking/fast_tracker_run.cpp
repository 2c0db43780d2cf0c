// The Z.A.Z.O. search from the settings to the finished, sorted track list.
#include "tracking/fast_tracker_run.h"

#include <string>

#include "tracking/fast_search_host.h"
#include "tracking/fast_track_builder.h"
#include "tracking/fast_track_finishing.h"

namespace {

// Shows a loop's progress whenever its whole-number percentage rises.
class FastLoopProgress {
 public:
  // Host and text are kept by reference and pointer, so both must outlive the loop.
  FastLoopProgress(FastSearchHost& host, size_t count, const char* text) : host_(host), count_(count), text_(text) {}
  void At(size_t index) {
    // With 10,000 tracks the percentage rises every 100 tracks, which limits the host to about 100
    // calls. The starting value of -1 lets index 0 through.
    const int percent = count_ > 0 ? int(index * 100 / count_) : 100;
    if (percent <= shown_) return;
    shown_ = percent;
    host_.SetProgressStatus(int(index), int(count_), text_);
  }

 private:
  FastSearchHost& host_;
  size_t count_;
  const char* text_;
  int shown_ = -1;
};

// The step may change a track but must not add or remove any, since the progress count is fixed
// before the loop.
template <class Step>
void ForEachFastTrack(FastTrackList& tracks, FastSearchHost& host, const char* text, Step step) {
  FastLoopProgress progress(host, tracks.size(), text);
  for (size_t i = 0; i < tracks.size(); ++i) {
    progress.At(i);
    step(*tracks[i]);
  }
}

}  // namespace

void BuildFastSearchParams(const SETTINGS_FAST_TRACKER& settings, FAST_SEARCH_PARAMS& params) {
  // Starting from the defaults clears whatever an earlier run left in params, so this has to come
  // before the settings and the preset are applied.
  params = FAST_SEARCH_PARAMS{};
  params.limitSpeed = settings.limitSpeed;
  params.limitPA = settings.limitPA;
  params.speedStart = settings.speedStart;
  params.speedStop = settings.speedStop;
  params.paStart = settings.paStart;
  params.paStop = settings.paStop;
  ApplyFastSearchPreset(params, settings.preset);
}

void FinishFastTracks(FAST_SEARCH_PARAMS& params, FastTrackList& tracks, FastSearchHost& host) {
  const FastImageFactList images = CollectFastImageFacts(host);
  // Motion comes before scoring, because the score judges speed and angle consistency.
  ForEachFastTrack(tracks, host, "Updating track motion...",
                   [&](FAST_TRACK& t) { UpdateFastTrackMotion(t, false, images); });
  ForEachFastTrack(tracks, host, "Scoring tracks...", [&](FAST_TRACK& t) { ScoreFastTrack(params, t); });
  host.SetProgressStatus(0, 1, "Sorting tracks...");
  // Merging keeps the earlier of two duplicates, so sorting first makes the better-scored one
  // survive.
  SortFastTracksByScore(tracks);
  host.SetProgressStatus(0, 1, "Merging tracks...");
  MergeFastTracks(params, images, tracks, FastMergeWorkerCount(tracks.size()));
  ForEachFastTrack(tracks, host, "Centroiding tracks...",
                   [&](FAST_TRACK& t) { CentroidFastTrack(params, t, host, images); });
  host.SetProgressStatus(0, 1, "Merging tracks...");
  // Centroiding shifts hits and updates the motion, so tracks that differed before may now
  // coincide. The worker count is taken afresh from the shortened list.
  MergeFastTracks(params, images, tracks, FastMergeWorkerCount(tracks.size()));
  host.SetProgressStatus(0, 1, "Computing initial position...");
  for (auto& t : tracks) SetFastTrackStartPosition(*t, images);
  // The windows are applied to the motion after re-centring, and before the cut, so that excluded
  // tracks take no places among the best.
  RemoveFastTracks(tracks, [&](const FAST_TRACK& t) { return IsOutsideFastWindows(params, t); });
  if (tracks.size() > size_t(params.maxTracks)) {
    // What a track owns is released explicitly before resize drops the record, as RemoveFastTracks
    // does too. The list is still in score order, so the tail holds the lowest scores.
    for (size_t k = size_t(params.maxTracks); k < tracks.size(); ++k) FreeFastTrackOwned(*tracks[k]);
    tracks.resize(size_t(params.maxTracks));
  }
}

void RunFastTracker(FastTrackList& tracks, FastSearchHost& host) {
  SETTINGS_FAST_TRACKER settings;
  LoadSettingsFastTracker(&settings);
  FAST_SEARCH_PARAMS params;
  BuildFastSearchParams(settings, params);
  BuildFastTracks(params, tracks, host);
  FinishFastTracks(params, tracks, host);
}
