// AppCoreLinkResultsHost: the link results window's host over the controller — the
// existing-observations window, the repository chooser and view, the status log and the end of a
// command-line run.
#pragma once

#include "review/link_results_host.h"

class AppCoreLinkResultsHost : public LinkResultsHost {
 public:
  void ShowObservationFile(const std::string& path) override;
  bool ChooseRepositoryFolder(std::string* folder) override;
  void ShowRepositoryView(const std::string& folder) override;
  void Log(const std::string& text) override;
  void ExitProcess(int status) override;
};
