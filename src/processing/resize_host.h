// What the resize step needs of the program that runs it: the image list and the loaded images,
// status and progress, the abort request, the Express pipeline and the end of the run.
#pragma once

#include <string>

class CImgData;

class ResizeHost {
 public:
  virtual ~ResizeHost() = default;
  // Entries of the image list and the file of entry index (false outside the list).
  virtual int GetImageManagerCount() const = 0;
  virtual bool GetImageFilename(int index, std::string& out) const = 0;
  // The loaded image at index; null when none is loaded there.
  virtual CImgData* GetImage(int index) const = 0;
  // A time-stamped status line.
  virtual void AddStatus(const std::string& text) = 0;
  virtual void SetProgressStatus(int index, int count, const std::string& text) = 0;
  // Whether the batch must stop.
  virtual bool IsAbortRequested() const = 0;
  // Whether an Express pipeline runs the step; its window is told where the output went
  // (ok false: the batch was stopped before it began).
  virtual bool IsExpressRunning() const = 0;
  virtual void LoadOutputDirInExpress(bool ok, const std::string& folder) = 0;
  // Whether a command-line unattended run is running (the subset instances then run as mode 101).
  virtual bool IsCmdLineAutoRun() const = 0;
  // The program's own executable, which the subset instances run.
  virtual std::string GetProgramPath() const = 0;
  // Before the subset instances start: the program is reset and its image list refreshed; the
  // call returns when both are done.
  virtual void ResetForSubsetInstances() = 0;
  // After the subset instances were started (all: every one of them started).
  virtual void OnSubsetInstancesStarted(bool all) = 0;
  // Ends the processing run; completed false when files could not be written.
  virtual void FinishRun(bool completed) = 0;
};
