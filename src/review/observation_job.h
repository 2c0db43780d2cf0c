// OBSERVATION_JOB: one run that turns a track into measured observations, one per consecutive
// part of the loaded image set, synchronously for the caller or on a global queue with progress,
// cancel and a completion message (MSG_TRACK_OBSERVATIONS) to its notify window.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/observatory_info.h"
#include "core/wnd.h"
#include "image/aperture_photometry.h"
#include "image/aperture_settings.h"
#include "image/settings_sky_bkgnd.h"
#include "photometry/comp_star_selection.h"
#include "reports/observation_entry.h"
#include "review/mover_free_pixels.h"
#include "tracking/fast_track.h"
#include "tracking/img_track.h"

class CImgData;
class CVerifyTrackDlg;
class StarCatalog;
class VerifyTrackHost;

// Where a job's observations go.
constexpr int kObservationModeADES = 0;
constexpr int kObservationModePhotometry = 1;
// Size of the job's name buffers; an observation keeps at most kObsTextSize - 1 characters.
constexpr int kObsJobNameSize = 100;

// The cancel request, busy flag and progress of the observation jobs of one owner window. The
// window and its running job each hold it, so the window may close while the job still runs.
struct ObservationJobControl {
  std::atomic<bool> cancel{false};
  std::atomic<bool> busy{false};
  std::atomic<int> progress{0};  // percent of the current run
  // Called on the job's thread with each new progress value, before the cancel request is read;
  // set before a run starts, and never capturing a window, which may close during the run.
  std::function<void(int percent)> onProgress;
};

struct OBSERVATION_JOB {
  std::shared_ptr<ObservationJobControl> control;
  WndHandle notify;  // receives MSG_TRACK_OBSERVATIONS; empty for a synchronous job
  bool hasNotify = false;
  std::vector<CImgData*> images;  // the loaded images when the job was made
  const StarCatalog* catalog = nullptr;  // gives the band and catalogue codes; null for none
  CompStarList activeCompStars;          // the user's comparison stars when the job began; empty: automatic
  CImgData* reference = nullptr;
  CImgData* firstImage = nullptr;  // first and last image of the current part
  CImgData* lastImage = nullptr;
  std::optional<IMG_TRACK> track;  // a copy (the track list may change while the job runs), its
                                   // motion refined by each run (RefineTrackMotion)
  std::optional<FAST_TRACK> fastTrack;  // a Z.A.Z.O. track, without its references: observation i
                                        // is hit i mod hitCount, measured in that hit's image
  OBSERVATORY_INFO observatory{};
  APERTURE_SETTINGS aperture{};
  SETTINGS_SKY_BKGND sky{};
  char permID[kObsJobNameSize] = {};
  char provID[kObsJobNameSize] = {};
  char trkSub[kObsJobNameSize] = {};
  uint8_t known = 0;
  uint8_t mode = kObservationModeADES;
  int32_t photometryMethod = 1;
  int stampNormalisation = -1;  // -1 unknown, 0 plain, 1 background-normalised
  int firstIndex = 0;
  int lastIndex = 0;
  size_t imageBytes = 0;
  int width = 0;
  int height = 0;
  int imageCount = 0;
  int currentIndex = 0;
  int numObservations = 0;
  int centroidRadius = 0;
  ObservationList observations;  // in the order measured
  std::vector<int32_t> mask;     // 1 for the images of the current part
  std::vector<uint16_t> stack1;  // the current part's motion stack, when stacks are kept
  std::vector<uint16_t> stack2;
  // The current part is measured on star-cleaned pixels (each frame less the set's median
  // stack): stamps along the motion, or the single image's cleaned copy below.
  bool starCleaned = false;
  double cleanPedestal = -1;           // the median stack's sky level; negative until measured
  std::vector<uint16_t> cleanedFrame;  // the single image of the current part, star-cleaned
  // The median the star-cleaning takes off: the set's median stack with the track's own mover
  // left out near its path (MoverFreePixelsOf); made for the track of the latest run.
  MoverFreePixels moverFree;

  // Image `index` of the job's images; null outside them.
  CImgData* Image(int index) const {
    return index >= 0 && static_cast<size_t>(index) < images.size() ? images[static_cast<size_t>(index)] : nullptr;
  }
};

namespace VerifyTrack {

// Makes (or, given `job`, extends) a job for the track and measures numObservations
// observations; the host gives the images, profile, centroid radius and star catalogue. With a notify window the run goes to a global queue, the owner's control turns
// busy and the result is the running job, which belongs to the receiver of the completion
// message (a job passed in goes with it): compare it with null only. A second start while the
// owner is busy is refused with an alert. Without a notify window the job has run when the call
// returns and belongs to the caller (a job passed in stays the caller's and gets the new
// observations appended). Null when nothing could be started. Main thread.
OBSERVATION_JOB* CreateObservations(VerifyTrackHost& host, CVerifyTrackDlg* owner, OBSERVATION_JOB* job,
                                    CImgData* image, const IMG_TRACK* track, int numObservations,
                                    const char* permID, const char* provID, const char* trkSub, bool known,
                                    CWnd* notify, int mode, bool keepStacks);
// The same for a Z.A.Z.O. track (fastTrack, when not null, in place of track): each observation
// is one of its hits, measured in that hit's image from the hit's position.
OBSERVATION_JOB* CreateObservations(VerifyTrackHost& host, CVerifyTrackDlg* owner, OBSERVATION_JOB* job,
                                    CImgData* image, const IMG_TRACK* track, const FAST_TRACK* fastTrack,
                                    int numObservations, const char* permID, const char* provID,
                                    const char* trkSub, bool known, CWnd* notify, int mode, bool keepStacks);
// Measures observations 0 .. number - 1 until a failure or the cancel request; false on failure.
bool RunObservationJob(OBSERVATION_JOB& job);
// Measures the observation of the job's current index and appends it; false on failure.
bool AddObservation(OBSERVATION_JOB& job);
// Measures again, on star-cleaned pixels, the part of the job's images that `entry` was measured
// on (its first and last frame) and gives the new observation in *out; false when that range is
// no part of the image set or the measurement fails. The new observation keeps the entry's names
// and known flag; the job's current part is restored.
bool RemeasureStarCleaned(OBSERVATION_JOB& job, const OBSERVATION_ENTRY& entry, ObservationPtr* out);
// Frees the job with its observations; null is ignored.
void FreeObservationJob(OBSERVATION_JOB* job);
// Frees the job's observations and empties its list, for reusing the job for another track.
void FreeObservationList(OBSERVATION_JOB& job);
// Copies at most size - 1 characters of text (null: none) into out, zero-filled to size.
void CopyBoundedText(char* out, size_t size, const char* text);

}  // namespace VerifyTrack
