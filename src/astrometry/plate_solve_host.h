// What the plate-solve window asks of the controller: its plate-solve engine, the image list, the
// override file of an unattended run and the refresh of the image list after a change of files.
#pragma once

class PlateSolver;
class PlateSolveOverrideSource;

class PlateSolveHost {
 public:
  virtual ~PlateSolveHost() = default;
  // The controller's engine, made on first use and kept for the life of the program.
  virtual PlateSolver& GetPlateSolver() = 0;
  virtual int GetImageManagerCount() = 0;
  // The override getters of an unattended run; they change nothing outside one.
  virtual const PlateSolveOverrideSource& GetOverrides() = 0;
  virtual void RefreshImageManagerList() = 0;
  // Brings the main progress window to the front, where the run's status shows.
  virtual void ShowProgressMain() = 0;
};
