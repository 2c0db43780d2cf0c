// The work folder of orbit computations and its lock.
#include "orbits/findorb_work_folder.h"

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/path_utils.h"
#include "image/ephemeris_result_file.h"

namespace {

std::recursive_mutex& WorkFolderMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

}  // namespace

// The folder of the result file, so that both name the same place.
std::string GetWorkFolderPath() { return GetPathDirectory(GetOnlineFindOrbResultPath()); }

bool PrepareWorkFolder() {
  return CreateDir(GetAppDataDir() + "/ops") && CreateDir(GetWorkFolderPath());
}

void RemoveWorkFolder() { DeleteDir(GetWorkFolderPath(), true); }

FindOrbWorkFolderLock::FindOrbWorkFolderLock() : lock_(WorkFolderMutex()) {}

