// DrizzleDlgHost: what the drizzle settings window asks of the controller (the image list and the
// start of the drizzle run). The controller implements it; a window without a host only edits and
// saves the settings.
#pragma once

class DrizzleDlgHost {
 public:
  virtual ~DrizzleDlgHost() = default;

  // The files in the image list.
  virtual int GetImageListCount() = 0;
  // Starts the drizzle run of the listed images unless the controller is busy.
  virtual void StartDrizzle() = 0;
};
