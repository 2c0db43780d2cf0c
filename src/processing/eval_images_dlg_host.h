// EvalImagesDlgHost: what the image-evaluation settings window asks of the controller (the image
// list and the start of the evaluation run).
#pragma once

class EvalImagesDlgHost {
 public:
  virtual ~EvalImagesDlgHost() = default;

  // The files in the image list.
  virtual int GetImageListCount() = 0;
  // Starts the evaluation (run type 19) unless the controller is busy, which it then reports.
  virtual void StartEvalImages() = 0;
};
