// AppCoreAutoRunHost: the unattended run's host over the controller — the image list and loaded
// images, the tracker, median-combine and catalogue starts, the tracker's results, the observation
// list with its report host, verify-track, navigator and generic progress windows, and the end of
// the process.
#pragma once

#include <memory>

#include "controller/app_core/shared_hosts.h"
#include "automation/auto_run_host.h"

// Turns the unattended run's requests into calls on one controller that is handed in at
// construction, so its methods need no test for a missing one. Runs are started by setting the run
// type and then starting; windows are looked up by name and some are opened on demand. The
// target-orbit stage is only started here: its results come back through free functions in the
// source file, which find the run by its state.
class CAppCore;

class AppCoreAutoRunHost : public AutoRunHost {
 public:
  // Keeps a reference to the controller, which therefore has to outlive this object.
  explicit AppCoreAutoRunHost(CAppCore& core);
  ~AppCoreAutoRunHost() override;

  CImageManagerDlg* GetImageManager() override;
  int GetImageManagerCount() override;
  bool GetImageFilename(int index, std::string& out) override;
  CImgData* GetReferenceImage() override;
  const TrackerRunOptions* GetPluginRunOptions() override;
  TrackList& GetTrackList() override;
  void ResetForDataset() override;
  void ClearImageList() override;
  void FreeImagesWhenIdle() override;

  const char* StartTrackerRun() override;
  const char* StartFastTrackerRun() override;
  bool SaveFastTrackFiles(const std::string& all, const std::string& matched, const std::string& unmatched, int count,
                          std::string* error) override;
  bool SaveFastTrackCsvFiles(const std::string& all, const std::string& matched, const std::string& unmatched,
                             int count) override;
  const char* StartMedianCombine() override;
  bool LoadStarCatalog() override;
  // The reason is written only when the result is false, and must not be null.
  bool CheckStarCatalog(const std::string& framePath, std::string* reason) override;

  bool AllowsFewImages() override;
  const TRACKER_METADATA* GetTrackerMetadata() override;
  int GetFastTrackCount() override;
  FastTrackList& GetFastTracks() override;
  bool StartFastSatelliteMatch() override;
  OBSERVATORY_INFO GetObservatoryCopy(bool* defined) override;
  bool IsInteractive() override;
  void SetAutoRunActive(bool active) override;

  CObsListADESDlg* OpenObservationList() override;
  CVerifyTrackDlg* OpenVerifyTrack() override;
  CTrackNavigatorDlg* GetOpenTrackNavigator() override;
  TrackNavigatorHost* GetTrackNavigatorHost() override;
  ReportHost* GetReportHost() override;
  VerifyTrackHost* GetVerifyTrackHost() override;
  void SendVerifyTrack(int64_t kind) override;

  void SendProgress(int64_t kind, int64_t value) override;
  void PostProgress(int64_t kind, int64_t value) override;
  bool IsProgressAborted() override;

  void EndCommandLineRun(int status) override;
  bool StartExpress() override;
  // True means that the fit was started, not that it gave an orbit.
  bool StartTargetOrbitFit(const std::string& path) override;

 private:
  CAppCore& m_core;
  // The three hosts are made once and owned here. Their getters lend plain pointers, and the
  // observation list may keep the report host, so this object must outlive such use.
  std::unique_ptr<TrackNavigatorHost> m_pNavigatorHost;
  std::unique_ptr<ReportHost> m_pReportHost;
  std::unique_ptr<VerifyTrackHost> m_pVerifyTrackHost;
};
