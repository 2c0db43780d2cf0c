// The controller's merge by time: run type 16 and command-line mode 10.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "controller/app_core.h"
#include "controller/processing/merge_images_host.h"
#include "core/command_line_args.h"
#include "core/files_added_follow_up.h"
#include "core/status_log.h"
#include "image/image_manager_dlg.h"
#include "processing/merge_images_engine.h"

void CAppCore::RunMergeImages() {
  if (!m_pMergeHost) m_pMergeHost = std::make_unique<AppCoreMergeHost>(*this);
  if (!m_pMergeImagesEngine->MergeImagesByTime(*m_pMergeHost, true, nullptr)) {
    m_bProcessingImages = false;
    FinishRun(RunOutcome::kAborted);
  }
}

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
  m_pMergeImagesEngine->SetCmdLineValues(std::atoi(arg[0]), std::atof(arg[1]), arg[3]);
  SetCmdLineJobActive(true);
  m_pImageManagerDlg->AddDirectory(nullptr, static_cast<int>(FilesAddedFollowUp::kMerge), inputFolder);
  return true;
}
