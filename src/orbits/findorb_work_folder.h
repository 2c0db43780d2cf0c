// The per-process work folder of orbit computations, "ops/f<pid>" in the application-data folder,
// and the one lock that guards it: request files, worker outputs and the result file of one job
// must not mix with those of another, so a job holds the lock from writing its requests to reading
// its answer. The lock may be taken again by the thread that holds it.
#pragma once

#include <mutex>
#include <string>

// "<app data>/ops/f<process id>".
std::string GetWorkFolderPath();
// Creates "ops" and the work folder when they are missing; false when either cannot be made.
bool PrepareWorkFolder();
// Removes the work folder with its contents (at program end).
void RemoveWorkFolder();

class FindOrbWorkFolderLock {
 public:
  FindOrbWorkFolderLock();
  ~FindOrbWorkFolderLock() = default;
  FindOrbWorkFolderLock(const FindOrbWorkFolderLock&) = delete;
  FindOrbWorkFolderLock& operator=(const FindOrbWorkFolderLock&) = delete;

 private:
  std::unique_lock<std::recursive_mutex> lock_;
};
