// VerifyTrackHost: what the verify-track window, its snapshots and its observation jobs ask of the
// rest of the program — the loaded images, the windows they drive (viewer, blink list, image list,
// ADES observation list), the values an observation needs (centroid radius, observatory profile,
// star catalogue, time-stamp rule) and the auto-run's output folder and snapshot levels. Each
// answer defaults to "none"; the program installs a host over the controller.
#pragma once

#include <string>
#include <vector>

#include "core/mid_exposure.h"
#include "core/observatory_info.h"
#include "image/aperture_settings.h"
#include "photometry/comp_star_selection.h"

class CBlinkStacksDlg;
class CImageManagerDlg;
class CImgData;
class CImgViewerDlg;
class CObsListADESDlg;
class CSnapshotViewerDlg;
class CTrackNavigatorDlg;
class StarCatalog;
struct OBSERVATION_ENTRY;

class VerifyTrackHost {
 public:
  virtual ~VerifyTrackHost() = default;

  // The loaded images, in order; image 0 holds the frame table. Any thread.
  virtual std::vector<CImgData*> GetImages() { return {}; }

  // The logic of other windows while they are open, else null, and their opening. Main thread.
  virtual CImgViewerDlg* GetViewer() { return nullptr; }
  virtual void ShowViewer() {}
  virtual CBlinkStacksDlg* GetBlinkStacks() { return nullptr; }
  virtual void ShowBlinkStacks() {}
  // The snapshot viewer, which stands in for the stacks of a track file opened without its images.
  virtual CSnapshotViewerDlg* GetSnapshotViewer() { return nullptr; }
  virtual void ShowSnapshotViewer() {}
  virtual CObsListADESDlg* GetObsListADES() { return nullptr; }
  // Shows the ADES observation list, opening its window when it is not open.
  virtual void ShowObsListADES() {}
  // The observations of a photometry job (in order) become a new set of the open photometry
  // window, which gets its metadata and is shown; nothing while the window is not open.
  virtual void AddPhotometrySet(const std::vector<const OBSERVATION_ENTRY*>& observations) = 0;
  // The ADES label dialog over the three texts (50 bytes each, edited in place); true when the
  // user confirmed. A host without the dialog keeps the texts as they are.
  virtual bool RunLabelADESDialog(char* /*permID*/, char* /*provID*/, char* /*trkSub*/, bool /*disableAutoIncrement*/) {
    return true;
  }
  virtual CImageManagerDlg* GetImageManager() { return nullptr; }
  virtual CTrackNavigatorDlg* GetTrackNavigator() { return nullptr; }

  // What observation jobs read when they are made. Any thread.
  virtual int GetCentroidRadius() { return 0; }
  // A copy of the live aperture record (the defaults when there is none).
  virtual APERTURE_SETTINGS GetApertureSettings() {
    APERTURE_SETTINGS settings;
    InitApertureSettings(&settings);
    return settings;
  }
  // A copy of the active observatory profile (defaults when there is none).
  virtual OBSERVATORY_INFO GetObservatory() { return {}; }
  // The star catalogue whose settings give the observations' band and catalogue codes; null for none.
  virtual const StarCatalog* GetStarCatalog() { return nullptr; }
  // A copy of the user's active comparison stars; empty when there are none (each measurement
  // then chooses its own).
  virtual CompStarList GetActiveCompStars() = 0;
  // What image time stamps mark, for the dates of the snapshots' overlay.
  virtual MID_EXPOSURE_RULE GetMidExposureRule() { return {}; }

  // Snapshots of unattended runs: the auto-run's output folder (empty when there is none) and the
  // contrast and intensity the pictures are rendered with (false: keep the viewer's own).
  virtual std::string GetRunOutputDir() { return {}; }
  virtual bool GetSnapshotLevels(int* /*contrast*/, int* /*intensity*/) { return false; }
};
