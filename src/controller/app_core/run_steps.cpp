// Steps of the processing runs that the controller carries out itself: the output naming and the
// engines of the test-target and shuffle runs.
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "core/path_utils.h"
#include "core/settings_img_dir.h"
#include "core/status_log.h"
#include "core/user_notices.h"
#include "image/img_data.h"
#include "image/settings_sky_bkgnd.h"
#include "processing/debayer_engine.h"
#include "processing/drizzle.h"
#include "tracking/image_shuffle.h"
#include "tracking/test_target.h"

namespace {

void StepStatus(const std::string& text) { AddStatus(text.c_str(), true); }

// Marks every loaded image for saving into the step's output folder (the options' folder when
// they carry one, else beside the first image's folder with the suffix) with the prefix.
void PrepareStepOutput(CAppCore& core, const char* suffix, const char* prefix, bool overrideDir,
                       const std::string& dir) {
  std::vector<CImgData*>& images = core.GetImages();
  if (images.empty()) return;
  const std::string folder =
      overrideDir ? dir : MakeOutputPath(GetPathDirectory(images.front()->GetPath()), suffix);
  for (CImgData* image : images) {
    image->SetSaveEnabled(true);
    image->SetOutputDir(folder);
    image->SetSavePrefix(prefix);
  }
}

}  // namespace

// Steps the controller runs itself, on the run's worker. Each marks the images for saving with
// its prefix ("t_", "s_") and returns the engine's result; false without loaded images.
bool CAppCore::InjectTestTargets(const TEST_TARGET_OPTIONS* options) {
  if (m_vecImages.empty()) return false;
  const bool overrideDir = options != nullptr && options->Override_Output_Dir != 0;
  PrepareStepOutput(*this, "_t", "t_", overrideDir, overrideDir ? options->Path_Output_Dir : std::string());
  return ::InjectTestTargets(m_vecImages, options, TargetSkyOptionsFrom(CopySkyBkgndSettings()), StepStatus);
}

bool CAppCore::ShuffleTimestamps(const SHUFFLE_RUN_OPTIONS* options) {
  if (m_vecImages.empty()) return false;
  const bool overrideDir = options != nullptr && options->Override_Output_Dir != 0;
  PrepareStepOutput(*this, "_s", "s_", overrideDir, overrideDir ? options->Path_Output_Dir : std::string());
  return ShuffleImages(m_vecImages, StepStatus);
}

// Run type 17: the debayered planes are written by the engine itself.
void CAppCore::RunDebayerImages() {
  SetProgressText("Debayer...");
  EndSelfWritingRun(GetDebayerEngine().DebayerImages());
}

// Run type 21: the drizzled outputs are written by the engine itself.
void CAppCore::RunDrizzleImages() {
  SetProgressText("Drizzle...");
  EndSelfWritingRun(GetDrizzleEngine().Start(nullptr));
}

// The end of a run whose engine wrote its outputs itself: a failure resets the controller, an
// abort ends the run as aborted, else the save step, which skips the images whose saving the
// engine disabled.
void CAppCore::EndSelfWritingRun(bool written) {
  if (!written) {
    ResetAll();
    FailRun(RunOutcome::kFailed);
    return;
  }
  if (IsAbortRequested()) {
    FailRun(RunOutcome::kAborted);
    return;
  }
  SaveImages(false, false);
}
