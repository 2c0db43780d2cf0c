// AppCoreCalibrationHost: the controller's answers to the calibration step (loaded images and
// their compute context, progress and abort, the step selector, the resize settings and engine,
// and the adding of a command-line folder).
#pragma once

#include "processing/calibration_host.h"

class CAppCore;

class AppCoreCalibrationHost : public CalibrationHost {
 public:
  explicit AppCoreCalibrationHost(CAppCore& core) : m_core(core) {}

  int GetImageCount() const override;
  CImgData* GetImage(int index) const override;
  GpuContext* GetGpuContext() const override;
  bool IsAbortRequested() const override;
  void SetProgressText(const std::string& text) override;
  void SetProgressStatus(int index, int count, const std::string& text) override;
  std::string GetFirstListedFile() const override;
  int GetCalibrationStep() const override;
  void ReadResizeSettings(SETTINGS_RESIZE* settings) const override;
  ResizeEngine& GetResizeEngine() override;
  ResizeHost& GetResizeHost() override;
  CalibrationEngine& GetCalibrationEngine() override;
  bool AddFolderForCalibration(const std::string& folder, int followUp) override;

 private:
  CAppCore& m_core;
};
