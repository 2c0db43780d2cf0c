// ObsLinkerHost: what the observation linker asks of the controller — the processor count, the
// repository chooser, the link results window and the end of a run without results.
#pragma once

#include <string>
#include <vector>

#include "reports/obs_linker_records.h"

class ObsLinkerHost {
 public:
  virtual ~ObsLinkerHost() = default;
  // The worker count of a run started from the window.
  virtual int GetProcessorCount() = 0;
  // The repositories window in mode 0: true with the chosen repositories' folders, in order.
  virtual bool SelectRepositoryFolders(std::vector<std::string>* folders) = 0;
  // Opens the link results window with these results in place of its list and refreshes it; in
  // command-line mode 14 the window then writes the output file and ends the program.
  virtual void ShowLinkResults(const std::vector<LinkerResult>& results) = 0;
  // A run ended before its workers started (settings refused, or aborted while preparing or
  // loading); in command-line mode 14 the program ends with the failure status.
  virtual void OnRunStopped() = 0;
};
