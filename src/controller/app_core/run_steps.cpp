// Steps of the processing runs that the controller carries out itself: the output naming and the
// engines of the test-target and shuffle runs.
#include <string>

#include "controller/app_core.h"
#include "core/path_utils.h"
#include "core/settings_img_dir.h"
#include "core/status_log.h"
#include "core/user_notices.h"
#include "image/img_data.h"
#include "image/settings_sky_bkgnd.h"
#include "tracking/image_shuffle.h"
#include "tracking/test_target.h"

namespace {

void StepStatus(const std::string& text) { AddStatus(text.c_str(), true); }

}  // namespace

void CAppCore::PrepareStepOutput(const char* suffix, const char* prefix, bool overrideDir, const std::string& dir) {
  if (m_vecImages.empty()) return;
  const std::string folder =
      overrideDir ? dir : MakeOutputPath(GetPathDirectory(m_vecImages.front()->GetPath()), suffix);
  for (CImgData* image : m_vecImages) {
    image->SetSaveEnabled(true);
    image->SetOutputDir(folder);
    image->SetSavePrefix(prefix);
  }
}

bool CAppCore::InjectTestTargets(const TEST_TARGET_OPTIONS* options) {
  if (m_vecImages.empty()) return false;
  const bool overrideDir = options != nullptr && options->Override_Output_Dir != 0;
  PrepareStepOutput("_t", "t_", overrideDir, overrideDir ? options->Path_Output_Dir : std::string());
  return ::InjectTestTargets(m_vecImages, options, TargetSkyOptionsFrom(CopySkyBkgndSettings()), StepStatus);
}

bool CAppCore::ShuffleTimestamps(const SHUFFLE_RUN_OPTIONS* options) {
  if (m_vecImages.empty()) return false;
  const bool overrideDir = options != nullptr && options->Override_Output_Dir != 0;
  PrepareStepOutput("_s", "s_", overrideDir, overrideDir ? options->Path_Output_Dir : std::string());
  return ShuffleImages(m_vecImages, StepStatus);
}
