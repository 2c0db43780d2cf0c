// DebayerDlgHost: what the debayer window asks of the controller (the image list and the start of
// the debayer run). The controller implements it.
#pragma once

class DebayerDlgHost {
 public:
  virtual ~DebayerDlgHost() = default;

  // The files in the image list.
  virtual int GetImageListCount() = 0;
  // Starts the debayer run of the listed images unless the controller is busy.
  virtual void StartDebayerRun() = 0;
};
