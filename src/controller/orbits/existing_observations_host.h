// The hosts of the existing-observations downloader and the download window over the controller.
#pragma once

#include "orbits/download_obs_dlg.h"
#include "orbits/existing_observations_host.h"

class AppCoreExistingObservationsHost : public ExistingObservationsHost {
 public:
  int CountObservations(const std::string& path) override;
};

class AppCoreDownloadObsHost : public DownloadObsHost {
 public:
  bool IsDownloadRunning() override;
  void BeginDownload(const std::string& name, CWnd* receiver, int64_t tag, bool neocp, bool followRenaming) override;
  void ShowDownloadedObservations(int64_t kind) override;
};
