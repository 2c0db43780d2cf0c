// What the calibration step asks of the program that runs it: the loaded image set and its compute
// context, the image list, progress and the abort request, the step selector, the resize settings
// and engine, and (for the command line) adding a folder of images. The controller implements it.
#pragma once

#include <string>

class CImgData;
class CalibrationEngine;
class GpuContext;
class ResizeEngine;
class ResizeHost;
struct SETTINGS_RESIZE;

class CalibrationHost {
 public:
  virtual ~CalibrationHost() = default;

  virtual int GetImageCount() const = 0;
  // Null for an index outside the loaded images.
  virtual CImgData* GetImage(int index) const = 0;
  // The compute context of the loaded set; null when none.
  virtual GpuContext* GetGpuContext() const = 0;
  virtual bool IsAbortRequested() const = 0;
  virtual void SetProgressText(const std::string& text) = 0;
  // The progress window's text and bar at index of count.
  virtual void SetProgressStatus(int index, int count, const std::string& text) = 0;
  // The path of the image list's first file; empty when the list is empty.
  virtual std::string GetFirstListedFile() const = 0;
  // Bit 1 calibrates, bit 2 resizes.
  virtual int GetCalibrationStep() const = 0;
  // The stored resize settings with the unattended run's overrides.
  virtual void ReadResizeSettings(SETTINGS_RESIZE* settings) const = 0;
  // The program's resize engine (made on first use) and the host its batch runs with.
  virtual ResizeEngine& GetResizeEngine() = 0;
  virtual ResizeHost& GetResizeHost() = 0;
  virtual CalibrationEngine& GetCalibrationEngine() = 0;
  // Marks a command-line job and adds every accepted image file of the folder (no sub-folders)
  // with the follow-up code; false when the folder cannot be used.
  virtual bool AddFolderForCalibration(const std::string& folder, int followUp) = 0;
};
