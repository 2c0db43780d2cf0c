// AppCoreObsLinkerHost: the observation linker's host over the controller — processor count,
// repository and folder choosers, the link results window and the end of a mode-14 run.
#pragma once

#include "reports/obs_linker_host.h"

class AppCoreObsLinkerHost : public ObsLinkerHost {
 public:
  int GetProcessorCount() override;
  bool SelectRepositoryFolders(std::vector<std::string>* folders) override;
  bool BrowseForDirectory(std::string* folder) override;
  void ShowLinkResults(const std::vector<LinkerResult>& results) override;
  void OnRunStopped() override;
};
