// Fast follow-up: a Z.A.Z.O. track's observations into the ADES list, the IOD report of its first
// and last observation and the initial TLE of that report; the report part serves the track
// viewer's follow-up of stored observations too.
#pragma once

#include <cstddef>

#include "reports/observation_entry.h"
#include "tracking/fast_track.h"

class CObsListADESDlg;
class CVerifyTrackDlg;

// The IOD report window as a follow-up uses it. The program installs a host over the controller.
class IODFollowUpHost {
 public:
  virtual ~IODFollowUpHost() = default;
  // Writes the IOD report working file for the entries and opens the IOD report window on it.
  virtual void ShowIODReportForObs(ObservationList& entries) = 0;
  // The IOD report window's request for an initial TLE (nothing while the window is closed).
  virtual void RequestInitialTLE(bool fromFile, bool firstAndLast, bool generate) = 0;
};

// What the Z.A.Z.O. follow-up needs besides the report.
class FastFollowUpHost : public IODFollowUpHost {
 public:
  // The ADES observation list's and the verify-track window's logic, each window opened first
  // when it is missing; null when it still is.
  virtual CObsListADESDlg* GetObsListADES() = 0;
  virtual CVerifyTrackDlg* GetVerifyTrack() = 0;
};

// Keeps the first and the last entry (one when there is one), writes and shows their IOD report
// and asks for an initial TLE generated from the report file's first and last observation.
// Nothing for an empty list.
void ReportFirstAndLast(IODFollowUpHost& host, ObservationList& entries);

// The matched satellite's number and name, else the known object's, normalised into the two
// outputs of `size` bytes (emptied first); false when the track has neither.
bool GetTrackObjectIdent(const FAST_TRACK& track, char* number, char* name, size_t size);

// The follow-up of the first marked track, in list order, whose hits can be measured: its
// observations (tracklet "C%05i" of its list position) go to the ADES list, then its first and
// last to the IOD report and the initial TLE. A track that fails is told and the next one tried.
// True when a track succeeded. Main thread.
bool FastFollowUp(FastFollowUpHost& host, const FastTrackList& tracks);
