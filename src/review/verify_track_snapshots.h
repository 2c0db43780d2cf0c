// The snapshots of a track in unattended runs: PNG pictures of the track's stacks along its motion
// (median and average, three parts and the whole set, at 2x and 4x) or of each detection of a
// Z.A.Z.O. track (at 2x and 1x), written into the track's folder below the run's output folder.
// Main thread.
#pragma once

#include <string>

#include "core/mid_exposure.h"
#include "reports/observation_entry.h"
#include "tracking/fast_track.h"
#include "tracking/img_track.h"
#include "viewer/obs_overlay.h"

class CVerifyTrackDlg;
class PngWriteBatch;

// lParam of MSG_VERIFY_TRACK from which wParam is a FAST_TRACK; lParam minus this is its number.
constexpr int64_t kVerifyFastTrackBase = 70000000;

namespace VerifyTrack {

// Renders the snapshots of a synthetic-tracker track whose observations the ADES observation list
// holds (the sets of one, two and three observations, in that order).
void HandleMsgVerifyTrackShow(CVerifyTrackDlg* dialog, IMG_TRACK* track, int trackNumber);
// Renders one picture per detection of a Z.A.Z.O. track, each with its observation of the ADES
// list.
void HandleMsgVerifyTrackShow(CVerifyTrackDlg* dialog, const FAST_TRACK* track, int trackNumber);
// Writes the blink list's stacks of the track: parts 0 to 2 or, with fullStack, the whole-set
// stack, at zoom labels 2 and 4. Only in unattended runs; otherwise an information notice. With a
// batch the files are written by the batch (SaveStack).
void SaveTrackImages(CVerifyTrackDlg* dialog, int trackNumber, bool fullStack, PngWriteBatch* later = nullptr);

// The overlay's entry of an observation: mid-time date, position texts, magnitude with its band
// and the exposure of its frames.
OBS_OVERLAY_ENTRY OverlayEntryOf(const OBSERVATION_ENTRY& observation, const MID_EXPOSURE_RULE& rule);

}  // namespace VerifyTrack
