// ResizeImagesDlgHost: what the resize settings window asks of the controller: the image list's
// size, the overrides of an unattended run and the resize run. The controller implements it.
#pragma once

class ResizeOverrideSource;

class ResizeImagesDlgHost {
 public:
  virtual ~ResizeImagesDlgHost() = default;

  // Files in the image list.
  virtual int GetImageCount() = 0;
  // The overrides the settings are loaded with; null for none.
  virtual const ResizeOverrideSource* GetOverrides() = 0;
  // Starts the calibrate/resize run with the resize step; the run closes the window.
  virtual void RunResize() = 0;
};
