// An image set for calibration tests: N 16-bit FITS files written into a temporary folder (or
// given), loaded into a processor-only compute context, with a CalibrationHost over them that
// records progress and folder requests and runs the resize batch in a stand-in host.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "compute/gpu_context.h"
#include "image/img_data.h"
#include "processing/calibration_engine.h"
#include "processing/calibration_host.h"
#include "processing/resize_engine.h"
#include "processing/resize_host.h"
#include "processing/settings_resize.h"
#include "support/test_paths.h"

namespace testsupport {

// Writes a BITPIX 16 (BZERO 32768) FITS file of the pixels with the extra cards (made with
// FitsValueCard).
void WriteFits16(const std::filesystem::path& path, int width, int height, const std::vector<uint16_t>& pixels,
                 const std::vector<std::string>& cards = {});

// The resize batch's host over a calibration set: images of the set, status to the status log.
class CalibrationResizeHost : public ResizeHost {
 public:
  explicit CalibrationResizeHost(CalibrationHost& host) : host_(host) {}
  int GetImageManagerCount() const override { return host_.GetImageCount(); }
  bool GetImageFilename(int index, std::string& out) const override;
  CImgData* GetImage(int index) const override { return host_.GetImage(index); }
  void AddStatus(const std::string& text) override;
  void SetProgressStatus(int, int, const std::string&) override {}
  bool IsAbortRequested() const override { return host_.IsAbortRequested(); }
  bool IsExpressRunning() const override { return false; }
  void LoadOutputDirInExpress(bool, const std::string&) override {}
  bool IsCmdLineAutoRun() const override { return false; }
  std::string GetProgramPath() const override { return {}; }
  void ResetForSubsetInstances() override {}
  void OnSubsetInstancesStarted(bool) override {}
  void FinishRun(bool completed) override { finished = completed ? 1 : 0; }
  int finished = -1;  // -1 until the batch ends the run

 private:
  CalibrationHost& host_;
};

class CalibrationTestSet : public CalibrationHost {
 public:
  // The files are loaded in order into slots 0 .. N-1; every file must have the first one's size.
  explicit CalibrationTestSet(const std::vector<std::string>& paths);
  ~CalibrationTestSet() override;

  CImgData& Image(int k) { return *images_[static_cast<size_t>(k)]; }
  std::vector<uint16_t> Pixels(int k);
  uint16_t At(int k, int x, int y);

  int GetImageCount() const override { return static_cast<int>(images_.size()); }
  CImgData* GetImage(int index) const override;
  GpuContext* GetGpuContext() const override { return context_.get(); }
  bool IsAbortRequested() const override { return abort_; }
  void SetProgressText(const std::string& text) override { progress.push_back(text); }
  void SetProgressStatus(int, int, const std::string& text) override { progress.push_back(text); }
  std::string GetFirstListedFile() const override { return paths_.empty() ? std::string() : paths_.front(); }
  int GetCalibrationStep() const override { return step; }
  void ReadResizeSettings(SETTINGS_RESIZE* settings) const override { *settings = resize; }
  ResizeEngine& GetResizeEngine() override { return resizeEngine_; }
  ResizeHost& GetResizeHost() override { return resizeHost; }
  CalibrationEngine& GetCalibrationEngine() override { return engine; }
  bool AddFolderForCalibration(const std::string& folder, int followUp) override {
    addedFolder = folder;
    addedFollowUp = followUp;
    return true;
  }

  int step = 1;
  std::atomic<bool> abort_{false};
  SETTINGS_RESIZE resize{};
  std::vector<std::string> progress;
  std::string addedFolder;
  int addedFollowUp = 0;
  CalibrationEngine engine{*this};
  CalibrationResizeHost resizeHost{*this};

 private:
  std::vector<std::string> paths_;
  std::unique_ptr<GpuContext> context_;
  std::vector<std::unique_ptr<CImgData>> images_;
  ResizeEngine resizeEngine_;
};

}  // namespace testsupport
