// The controller's merge by time: run type 16 and command-line mode 10.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "controller/app_core.h"
#include "controller/app_core/run_engines.h"
#include "controller/processing/merge_images_host.h"
#include "core/command_line_args.h"
#include "core/files_added_follow_up.h"
#include "core/status_log.h"
#include "image/image_manager_dlg.h"
#include "processing/merge_images_engine.h"

// Run type 16: merging by time over the loaded images, then the save of the merged images.
void CAppCore::RunMergeImages() {
  if (!m_pEngines->mergeHost) m_pEngines->mergeHost = std::make_unique<AppCoreMergeHost>(*this);
  if (!m_pEngines->mergeImagesEngine->MergeImagesByTime(*m_pEngines->mergeHost, true, nullptr)) {
    m_bProcessingImages = false;
    FinishRun(RunOutcome::kAborted);
  }
}

// Command-line mode 10 (6 arguments: option, largest time difference in seconds, input folder,
// output folder): the values into the merge engine, then the images of the input folder into
// the image list, whose follow-up starts run type 16. False when it cannot start.
bool CAppCore::HandleCmdLine_MergeImages() {
  // The dispatcher has checked the count (6 arguments).
  char arg[4][kCmdLineArgSize];
  for (int i = 0; i < 4; ++i) {
    if (!GetCmdLineArg(i + 2, arg[i])) {
      AddStatus("HandleCmdLine_MergeImages: An argument is empty.", true);
      return false;
    }
  }
  const std::string inputFolder = arg[2];
  std::error_code ec;
  if (!std::filesystem::is_directory(inputFolder, ec)) {
    AddStatus(("HandleCmdLine_MergeImages: The input folder '" + inputFolder + "' does not exist.").c_str(), true);
    return false;
  }
  m_pEngines->mergeImagesEngine->SetCmdLineValues(std::atoi(arg[0]), std::atof(arg[1]), arg[3]);
  SetCmdLineJobActive(true);
  m_pImageManagerDlg->AddDirectory(nullptr, static_cast<int>(FilesAddedFollowUp::kMerge), inputFolder);
  return true;
}
