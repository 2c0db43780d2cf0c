// Command-line source extraction: mode 15's start and run type 20.
#include <filesystem>
#include <string>
#include <vector>

#include "automation/cmd_line_source_extraction.h"
#include "controller/app_core.h"
#include "controller/app_core/run_engines.h"
#include "core/command_line_args.h"
#include "core/status_log.h"

// Command-line mode 15 (6 arguments: downsample, extraction mode, input folder, output folder):
// the values into the source-extraction job, then the images of the input folder into the image
// list, whose follow-up starts run type 20. False, with a status line, when it cannot start.
bool CAppCore::HandleCmdLine_SourceExtraction() {
  // Quotes around an argument are dropped; an empty argument stays empty and is refused.
  std::vector<std::string> args;
  for (int i = 0; i < g_cmdArgc; ++i) {
    char arg[kCmdLineArgSize];
    args.emplace_back(GetCmdLineArg(i, arg) ? arg : "");
  }
  std::string error;
  if (!m_pEngines->cmdLineSourceExtraction->ParseArguments(args, &error)) {
    AddStatus(("HandleCmdLine_SourceExtraction: " + error).c_str(), true);
    SetCmdLineFailureReason(error);
    return false;
  }
  // A missing output folder would only show at the first image, after the whole load.
  std::error_code ec;
  const std::string& outputDir = m_pEngines->cmdLineSourceExtraction->GetOutputDir();
  if (!std::filesystem::is_directory(outputDir, ec)) {
    error = "The output folder '" + outputDir + "' does not exist.";
    AddStatus(("HandleCmdLine_SourceExtraction: " + error).c_str(), true);
    SetCmdLineFailureReason(error);
    return false;
  }
  return AddCmdLineFolder(m_pEngines->cmdLineSourceExtraction->GetInputDir(),
                          static_cast<int>(FilesAddedFollowUp::kExtractSources), "HandleCmdLine_SourceExtraction");
}

// Run type 20: the sources of every loaded image into one result file each.
void CAppCore::RunSourceExtraction() {
  SetProgressText("Extracting sources...");
  std::string error;
  const bool written = m_pEngines->cmdLineSourceExtraction->Run(
      m_vecImages, &error, [this](int index, int count) { SetProgress(index, count); },
      [this] { return IsAbortRequested(); });
  m_bProcessingImages = false;
  if (!written) {
    AddStatus(("RunSourceExtraction: " + error).c_str(), true);
    SetCmdLineFailureReason(error);
    FinishRun(RunOutcome::kFailed);
    return;
  }
  FinishRun(IsAbortRequested() ? RunOutcome::kAborted : RunOutcome::kCompleted);
}
