// DatasetLauncher, how the monitor queue starts a further instance of the program and asks whether
// it still runs; ChildDatasetLauncher does it with detached child processes.
#pragma once

#include <string>
#include <vector>

class DatasetLauncher {
 public:
  virtual ~DatasetLauncher() = default;
  // Starts args[0] with args[1..]; the process id, or -1 with *error saying why.
  virtual int Start(const std::vector<std::string>& args, std::string* error) = 0;
  // Whether the process still runs; once it answers false the process is gone and is not asked again.
  virtual bool IsRunning(int pid) = 0;
  // The queue stops watching a running process; it goes on and is cleaned up when it ends.
  virtual void Release(int pid) = 0;
};

class ChildDatasetLauncher : public DatasetLauncher {
 public:
  int Start(const std::vector<std::string>& args, std::string* error) override;
  bool IsRunning(int pid) override;
  void Release(int pid) override;
};
