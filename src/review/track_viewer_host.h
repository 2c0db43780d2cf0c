// TrackViewerHost: what the track viewer asks of the rest of the program — the report settings
// its 80-column and IOD texts are written with, the ADES observation list with its label dialog,
// the existing-observations window and the IOD report with its initial TLE. The program installs a host over the
// controller; every call must be answered.
#pragma once

#include "reports/observation_entry.h"
#include "review/fast_follow_up.h"

class CExistingObservationsDlg;
class CObsListADESDlg;
class ReportHost;

class TrackViewerHost : public IODFollowUpHost {
 public:
  virtual ~TrackViewerHost() = default;
  // The observatory and report parameters of the writers (not owned; lives as long as the host).
  virtual ReportHost* GetReportHost() = 0;
  // The ADES observation list's logic while its window is open, else null; and its opening.
  virtual CObsListADESDlg* GetObsListADES() = 0;
  virtual void ShowObsListADES() = 0;
  // The ADES label dialog over the three texts (50 bytes each, edited in place); true on OK.
  virtual bool RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool disableAutoIncrement) = 0;
  // Shows the existing-observations window (opening it when needed) and returns its logic, or null.
  virtual CExistingObservationsDlg* ShowExistingObservations() = 0;
};

// TrackViewerNavigatorHost: what the track viewer asks of the dataset navigator that opened it.
// The navigator hands itself over when it opens the viewer and takes itself back when it closes;
// without one the viewer has no current dataset.
class TrackViewerNavigatorHost {
 public:
  virtual ~TrackViewerNavigatorHost() = default;
  // The navigator's "Min Confidence": 4 High, 3 Medium, 2 Low, 1 None.
  virtual int GetMinConfidence() = 0;
  // Whether the navigator has a current dataset (the one handed over by SetDataset).
  virtual bool HasCurrentDataset() = 0;
  // The navigator's use-target-name switch: the dataset's target name labels added observations.
  virtual bool UseTargetName() = 0;
};
