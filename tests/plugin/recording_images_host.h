// A stand-in for the program behind the images table: a file list of its own, and every step
// call recorded with the record it received, answering with the flag the test chose.
#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "plugin/plugin_images_host.h"

namespace plugintest {

class RecordingImagesHost : public PluginImagesHost {
 public:
  int GetFileCount() const override { return static_cast<int>(files.size()); }
  bool GetFileName(int index, std::string& out) const override {
    if (index < 0 || index >= GetFileCount()) return false;
    out = files[static_cast<size_t>(index)];
    return true;
  }
  std::string LoadImages() override { return Record("load") ? std::string() : loadRefusal; }
  int SaveMarkedImages(bool removeWcs) override {
    return Record(removeWcs ? "save wcs removed" : "save") ? savedCount : -1;
  }
  void Cleanup() override { Record("cleanup"); }
  void ResetFileList(bool clearList) override { Record(clearList ? "reset clear" : "reset"); }
  bool AddOutput() override { return Record("add_output"); }
  bool Calibrate(const CalibrateOptions& o) override { return Keep("calibrate", calibrate, o); }
  bool Debayer(const DebayerOptions& o) override { return Keep("debayer", debayer, o); }
  bool Resize(const ResizeOptions& o, std::set<std::string>& folders) override {
    folders = resizeFolders;
    return Keep("resize", resize, o);
  }
  bool PlateSolve(const PLATESOLVE_OPTIONS& o) override { return Keep("plate_solve", plateSolve, o); }
  bool Align(const ALIGN_OPTIONS& o) override { return Keep("align", align, o); }
  bool Drizzle(const DrizzleOptions& o) override { return Keep("drizzle", drizzle, o); }
  bool Evaluate(const EvalImagesRunOptions& o, PluginEvalResults& results) override {
    results = evalResults;
    return Keep("evaluate", evaluate, o);
  }
  bool InjectTargets(const TEST_TARGET_OPTIONS& o) override { return Keep("inject_targets", injectTargets, o); }
  bool Shuffle(const SHUFFLE_RUN_OPTIONS& o) override { return Keep("shuffle", shuffle, o); }
  bool Merge(const MERGE_PLUGIN_OPTIONS& o) override { return Keep("merge", merge, o); }
  bool GetViewerCenter(int& x, int& y) override {
    if (!viewerOpen) return false;
    x = viewCentreX;
    y = viewCentreY;
    return true;
  }
  void ResetView() override { Record("reset_view"); }
  void SetObservationsFile(const std::string& path) override {
    std::lock_guard<std::mutex> guard(lock);
    observationsFile = path;
  }
  bool OpenImgViewer(const PluginWait& wait) override { return Wait("open_img_viewer", wait); }
  bool LoadKnownObjects(const std::string& csvPath, const PluginWait& wait) override {
    {
      std::lock_guard<std::mutex> guard(lock);
      knownObjectsCsv = csvPath;
    }
    return Wait("load_known_objects", wait);
  }
  bool AttachEphemeris(const PluginWait& wait) override { return Wait("attach_ephemeris", wait); }
  double PluginWaitLimitSeconds() const override { return waitLimitSeconds; }
  bool LarsonSekanina(const LarsonSekaninaOptions& o) override { return Keep("larson_sekanina", larsonSekanina, o); }

  std::vector<std::string> Calls() const {
    std::lock_guard<std::mutex> guard(lock);
    return calls;
  }

  // What the test sets before the script runs.
  std::vector<std::string> files;
  bool result = true;
  std::string loadRefusal = "Processing already in progress.";
  int savedCount = 2;  // images a successful save wrote
  std::set<std::string> resizeFolders;
  PluginEvalResults evalResults;
  bool viewerOpen = false;
  int viewCentreX = 0, viewCentreY = 0;
  double waitLimitSeconds = 20;
  // Ends a waited-for operation (on the step's worker, after the wait was announced); none: the
  // operation never ends and the wait runs out.
  std::function<void()> endOperation;
  std::string observationsFile;
  std::string knownObjectsCsv;

  // The records of the last call of each step.
  CalibrateOptions calibrate;
  DebayerOptions debayer;
  ResizeOptions resize;
  PLATESOLVE_OPTIONS plateSolve{};
  ALIGN_OPTIONS align;
  DrizzleOptions drizzle;
  EvalImagesRunOptions evaluate;
  TEST_TARGET_OPTIONS injectTargets;
  SHUFFLE_RUN_OPTIONS shuffle;
  MERGE_PLUGIN_OPTIONS merge;
  LarsonSekaninaOptions larsonSekanina;

 private:
  // A waited-for operation: recorded; it ends through endOperation, and succeeds with result when
  // the wait saw its end.
  bool Wait(const std::string& call, const PluginWait& wait) {
    Record(call);
    if (endOperation) endOperation();
    return wait() && result;
  }
  bool Record(const std::string& call) {
    std::lock_guard<std::mutex> guard(lock);
    calls.push_back(call);
    return result;
  }
  template <class T>
  bool Keep(const std::string& call, T& slot, const T& record) {
    std::lock_guard<std::mutex> guard(lock);
    calls.push_back(call);
    slot = record;
    return result;
  }

  mutable std::mutex lock;
  std::vector<std::string> calls;
};

}  // namespace plugintest
