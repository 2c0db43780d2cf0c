// AppCorePluginImagesHost: the controller's answers to the images table of the plug-in runtimes.
#pragma once

#include <set>
#include <string>

#include "plugin/plugin_images_host.h"

class CAppCore;

class AppCorePluginImagesHost : public PluginImagesHost {
 public:
  explicit AppCorePluginImagesHost(CAppCore& core) : m_core(core) {}

  int GetFileCount() const override;
  bool GetFileName(int index, std::string& out) const override;
  std::string LoadImages() override;
  int SaveMarkedImages(bool removeWcs) override;
  void Cleanup() override;
  void ResetFileList(bool clearList) override;
  bool AddOutput() override;
  bool Calibrate(const CalibrateOptions& options) override;
  bool Debayer(const DebayerOptions& options) override;
  bool Resize(const ResizeOptions& options, std::set<std::string>& folders) override;
  bool PlateSolve(const PLATESOLVE_OPTIONS& options) override;
  bool Align(const ALIGN_OPTIONS& options) override;
  bool Drizzle(const DrizzleOptions& options) override;
  bool Evaluate(const EvalImagesRunOptions& options, PluginEvalResults& results) override;
  bool InjectTargets(const TEST_TARGET_OPTIONS& options) override;
  bool Shuffle(const SHUFFLE_RUN_OPTIONS& options) override;
  bool Merge(const MERGE_PLUGIN_OPTIONS& options) override;
  bool GetViewerCenter(int& x, int& y) override;
  void ResetView() override;
  void SetObservationsFile(const std::string& path) override;
  bool OpenImgViewer(const PluginWait& wait) override;
  bool LoadKnownObjects(const std::string& csvPath, const PluginWait& wait) override;
  bool AttachEphemeris(const PluginWait& wait) override;
  double PluginWaitLimitSeconds() const override;
  bool LarsonSekanina(const LarsonSekaninaOptions& options) override;

 private:
  // The plug-in wait flag: false when another plug-in step holds it.
  bool BeginPluginWait();
  void EndPluginWait();
  bool IsViewerOpen();
  // The local orbit program's fit of the file, then its ephemeris for every listed image; true
  // when the first image got one.
  bool FitAndAttachEphemeris(const std::string& observationsPath);

  CAppCore& m_core;
};
