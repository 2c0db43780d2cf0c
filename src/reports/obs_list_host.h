// ObsListHost: what the observation list's window actions ask of the controller — the ADES label
// dialog, other windows by name, the viewer, published observations with their orbit fits and
// link results. The controller implements it; the calls it must answer are pure.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "orbits/residual_line.h"
#include "reports/obs_file_line.h"

class CExistingObservationsDlg;
class CIdentifyDuplicatesDlg;
class CProgressResidualsDlg;
class CWnd;
class CImgData;
struct OBSERVATION_ENTRY;

// The size of the three label texts handed to and from the label dialog.
constexpr size_t kLabelTextSize = 50;

// The designations a confirmed link result hands to the listed observations it matched: set by the
// first matched entry when the result has none yet.
struct LINK_RESULT_DESIGNATIONS {
  char permID[kLabelTextSize];
  char provID[kLabelTextSize];
  char trkSub[kLabelTextSize];
  bool held;
};

class ObsListHost {
 public:
  virtual ~ObsListHost() = default;
  // Runs the ADES label dialog modally over the three texts (kLabelTextSize bytes each, edited in
  // place); true when the user confirmed.
  virtual bool RunLabelADESDialog(char* /*permID*/, char* /*provID*/, char* /*trkSub*/, bool /*disableAutoIncrement*/) {
    return false;
  }
  // Shows the window of that name, opening it when needed.
  virtual void ShowWindowByName(const char* /*name*/) {}
  // "Copy to Photometry": the marked entries (list order) become points of a new photometry set
  // (newSet, or when there is no current set) or of the current one, which then gets its metadata.
  // Needs the star-catalogue settings and the photometry window (opened when missing).
  virtual void CopyToPhotometry(const std::vector<const OBSERVATION_ENTRY*>& marked, bool newSet) = 0;
  // Whether the window of that name is open.
  virtual bool IsWindowOpen(const char* /*name*/) { return false; }
  // The duplicate finder's logic while its window is open, else null. Use it at once.
  virtual CIdentifyDuplicatesDlg* GetDlgIdentifyDuplicates() = 0;
  // Shows an entry of the list in the image viewer (the row the user selected), its motion taken
  // towards its reference observation when it has one (may be null).
  virtual void ShowEntryInViewer(const OBSERVATION_ENTRY& /*entry*/, const OBSERVATION_ENTRY* /*reference*/) {}
  // Opens the image viewer's position editor at image pixel (x, y) for the list's first selected
  // entry; the viewer measures the confirmed position and replaces that entry.
  virtual void StartModifyObservation(double x, double y) = 0;
  // The loaded image at index; null outside the set.
  virtual CImgData* GetImage(int /*index*/) { return nullptr; }
  // The track navigator sorts its tracks by their distance from image point (x, y) and selects
  // the nearest; false while the navigator is closed.
  virtual bool SelectNearestNavigatorTrack(double /*x*/, double /*y*/) { return false; }

  // The existing-observations object (published observations and orbit fits) is there.
  virtual bool HasExistingObservations() = 0;
  // Starts downloading the published observations of a designation; `receiver` then gets
  // MSG_OBS_DOWNLOADED with success as wParam and `tag` as lParam. false: not started.
  virtual bool BeginObservationDownload(const std::string& designation, int tag, bool neocp, bool followChanges,
                                        CWnd* receiver) = 0;
  // Shows (true) or hides (false) the existing-observations window, opening it when missing; its
  // logic, or null when the window could not be had.
  virtual CExistingObservationsDlg* ShowExistingObservations(bool show) = 0;
  // Fits an orbit with the local program to the downloaded observations and the selected-
  // observations file for the track; `list` then gets MSG_QUALITY_NEXT. false: not started.
  virtual bool ComputeOrbitLocally(const std::string& trackId, CWnd* list) = 0;
  // The residual records of the last local fit, or null.
  virtual const ResidualLines* GetLastFitResiduals() = 0;
  // The residuals progress window's logic, opened when it is not (fresh: re-created); null when it
  // cannot be had. Use it at once; keep no pointer.
  virtual CProgressResidualsDlg* GetProgressResiduals(bool /*fresh*/) { return nullptr; }
  virtual void HideProgressResiduals() {}
  // Appends the observations of the confirmed link results, each record's owner its result; false
  // when no link results are available.
  virtual bool CollectConfirmedObservations(ObsFileLineList* out) = 0;
  // The designations of the link result a collected record refers to, or null.
  virtual LINK_RESULT_DESIGNATIONS* LinkResultDesignations(const void* owner) = 0;
  // The repository chooser; true after OK with the first chosen repository's folder.
  virtual bool SelectRepository(std::string* folder) = 0;
};
