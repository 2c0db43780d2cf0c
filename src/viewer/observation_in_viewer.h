// Showing a measured observation in the image viewer: its frame, or the stack of its frames, centred
// on it, with its identity, motion and position in the viewer's observation overlay. Main thread.
#pragma once

#include <vector>

#include "core/mid_exposure.h"
#include "reports/observation_entry.h"
#include "viewer/obs_overlay.h"

class CImgViewerDlg;
class ViewerHost;

// Who made the stacks the viewer shows (its navigation source).
constexpr int kViewerSourceObservations = 3;
constexpr int kViewerSourceObsList = 4;

// The overlay's entry of an observation: mid-time date, position texts, magnitude with its band
// and the exposure of its frames.
OBS_OVERLAY_ENTRY ObservationOverlayEntry(const OBSERVATION_ENTRY& observation, const MID_EXPOSURE_RULE& rule);

// The observation's motion on the sky ("/min and degrees): the dataset ephemeris at its middle
// frame for a position taken from the ephemeris, else the way from or to the reference
// observation, else its own pixel rates through image 0's plate scale. False when none of them
// gives one.
bool ObservationMotion(ViewerHost& host, const OBSERVATION_ENTRY& entry, const OBSERVATION_ENTRY* reference,
                       double* speed, double* pa);

// A multi-frame observation made along the dataset ephemeris: its images selected in the image
// list, stacked along the ephemeris, centred on the observation.
void ShowObservationByEphemeris(CImgViewerDlg& viewer, const OBSERVATION_ENTRY& observation, int navigationSource);
// A multi-frame observation: its images stacked still, along its motion and as the motion layer,
// shown and centred on it.
void ShowObservationStack(CImgViewerDlg& viewer, const OBSERVATION_ENTRY& observation, int navigationSource);

// The frame of a single-frame observation, else the stack of its frames (along the ephemeris or
// along its own motion), centred on the observation.
void ShowObservationFrames(CImgViewerDlg& viewer, const OBSERVATION_ENTRY& observation, int navigationSource);

// Shows an observation of the observation list in the viewer: the overlay's track panel gets its
// designations and motion (from the reference observation when given) and its observation panel
// the entry alone; the crosshair marks it and the view centres on it, on its frame or on the
// stack of its frames. False, with nothing changed, when image 0 is missing or a track-file
// placeholder, when its frames lie beyond the loaded images or the viewer has no overlay.
bool ShowObservationInViewer(CImgViewerDlg& viewer, const OBSERVATION_ENTRY& entry, const OBSERVATION_ENTRY* reference);

// The overlay lists the observations added to the observation list under one designation: the
// track panel gets the designation texts and, when the last observation is later than the first
// and lies at least a pixel away from it, the motion between them; the observation panel lists
// every one of them in order.
void ListObservationsInOverlay(ObsOverlay& overlay, const std::vector<const OBSERVATION_ENTRY*>& observations,
                               const char* permID, const char* provID, const char* trkSub,
                               const MID_EXPOSURE_RULE& rule);
