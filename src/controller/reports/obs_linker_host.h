// AppCoreObsLinkerHost: the observation linker's host over the controller — processor count,
// repository chooser, the link results window and the end of a mode-14 run.
#pragma once

#include "reports/obs_linker_host.h"

class AppCoreObsLinkerHost : public ObsLinkerHost {
 public:
  int GetProcessorCount() override;
  bool SelectRepositoryFolders(std::vector<std::string>* folders) override;
  void ShowLinkResults(const std::vector<LinkerResult>& results) override;
  void OnRunStopped() override;
};
