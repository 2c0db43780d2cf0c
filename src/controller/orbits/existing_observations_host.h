// The hosts of the existing-observations downloader, its window and the download window over the
// controller.
#pragma once

#include "orbits/download_obs_dlg.h"
#include "orbits/existing_observations_host.h"
#include "reports/existing_observations_dlg_host.h"

class AppCoreExistingObservationsHost : public ExistingObservationsHost {
 public:
  int CountObservations(const std::string& path) override;
};

class AppCoreExistingObservationsDlgHost : public ExistingObservationsDlgHost {
 public:
  bool QueueOrbitFitJob(std::unique_ptr<ORBIT_FIT_JOB> job) override;
  void ShowFindOrbResult(std::unique_ptr<ORBIT_FIT_JOB> job) override;
  bool RunLabelADESDialog(char* permID, char* provID, char* trkSub) override;
  bool IsObsListOpen() override;
  bool StartLocalResiduals(const std::string& programPath, const std::string& trackId, int32_t mode,
                           CWnd* listWindow) override;
  bool SelectRepository(int mode, std::string* path) override;
  bool RunObjectNamePrompt(std::string* name) override;
  void ShowRepositoryView(const std::string& folder) override;
  CExistingObservations* ObservationDownloader() override;
  CStatusDownloadObsDlg* OpenDownloadStatus() override;
  CStatusDownloadObsDlg* DownloadStatus() override;
  void HideDownloadStatus() override;
  CWnd* ObjectRepositoriesWindow() override;
};

class AppCoreDownloadObsHost : public DownloadObsHost {
 public:
  bool IsDownloadRunning() override;
  void BeginDownload(const std::string& name, CWnd* receiver, int64_t tag, bool neocp, bool followRenaming) override;
  void ShowDownloadedObservations(int64_t kind) override;
};
