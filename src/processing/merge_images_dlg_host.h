// MergeImagesDlgHost: what the merge window asks of the controller: the merge run. The controller
// implements it.
#pragma once

class MergeImagesDlgHost {
 public:
  virtual ~MergeImagesDlgHost() = default;

  // Starts the merge run (run type 16) unless the controller is busy, which it then says.
  virtual void StartMerge() = 0;
};
