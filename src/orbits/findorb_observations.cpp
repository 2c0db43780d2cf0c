// Handing observations to the local orbit program.
#include "orbits/findorb_observations.h"

#include "core/app_data_paths.h"
#include "core/file_utils.h"

std::string GetSubmitFindOrbPath() { return GetAppDataDir() + "/submit_findorb.txt"; }

bool CopyObservationsToFindOrb(const std::string& folder, const std::optional<std::string>& source) {
  return CopyFileOverwrite(source.value_or(GetSubmitFindOrbPath()), folder + "/zobs.txt");
}
