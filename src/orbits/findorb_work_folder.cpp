// The work folder of orbit computations and its lock.
#include "orbits/findorb_work_folder.h"

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "platform/machine.h"

namespace {

std::recursive_mutex& WorkFolderMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

}  // namespace

std::string GetWorkFolderPath() {
  return GetAppDataDir() + "/ops/f" + std::to_string(platform::ProcessId());
}

bool PrepareWorkFolder() {
  return CreateDir(GetAppDataDir() + "/ops") && CreateDir(GetWorkFolderPath());
}

void RemoveWorkFolder() { DeleteDir(GetWorkFolderPath(), true); }

FindOrbWorkFolderLock::FindOrbWorkFolderLock() : lock_(WorkFolderMutex()) {}

