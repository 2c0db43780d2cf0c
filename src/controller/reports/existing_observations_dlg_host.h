// AppCoreExistingObservationsDlgHost: the existing-observations window's host over the controller.
#pragma once

#include "reports/existing_observations_dlg_host.h"

// Has no fields, so instances are interchangeable and hold nothing that could go stale. Pointers
// it returns can be null and are best asked for again instead of being stored. Jobs are taken by
// value: the caller has given its job up whatever the answer is.
class AppCoreExistingObservationsDlgHost : public ExistingObservationsDlgHost {
 public:
  bool QueueOrbitFitJob(std::unique_ptr<ORBIT_FIT_JOB> job) override;
  void ShowFindOrbResult(std::unique_ptr<ORBIT_FIT_JOB> job) override;
  bool RunLabelADESDialog(char* permID, char* provID, char* trkSub) override;
  bool IsObsListOpen() override;
  bool StartLocalResiduals(const std::string& programPath, const std::string& trackId, int32_t mode,
                           CWnd* listWindow) override;
  // Writes *path only when it returns true.
  bool SelectRepository(int mode, std::string* path) override;
  bool RunObjectNamePrompt(std::string* name) override;
  void ShowRepositoryView(const std::string& folder) override;
  CExistingObservations* ObservationDownloader() override;
  CStatusDownloadObsDlg* OpenDownloadStatus() override;
  CStatusDownloadObsDlg* DownloadStatus() override;
  void HideDownloadStatus() override;
  CWnd* ObjectRepositoriesWindow() override;
};
