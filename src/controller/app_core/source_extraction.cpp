// Command-line source extraction: mode 15's start and run type 20.
#include <filesystem>
#include <string>
#include <vector>

#include "automation/cmd_line_source_extraction.h"
#include "controller/app_core.h"
#include "core/command_line_args.h"
#include "core/status_log.h"

bool CAppCore::HandleCmdLine_SourceExtraction() {
  // Quotes around an argument are dropped; an empty argument stays empty and is refused.
  std::vector<std::string> args;
  for (int i = 0; i < g_cmdArgc; ++i) {
    char arg[kCmdLineArgSize];
    args.emplace_back(GetCmdLineArg(i, arg) ? arg : "");
  }
  std::string error;
  if (!m_pCmdLineSourceExtraction->ParseArguments(args, &error)) {
    AddStatus(("HandleCmdLine_SourceExtraction: " + error).c_str(), true);
    SetCmdLineFailureReason(error);
    return false;
  }
  // A missing output folder would only show at the first image, after the whole load.
  std::error_code ec;
  const std::string& outputDir = m_pCmdLineSourceExtraction->GetOutputDir();
  if (!std::filesystem::is_directory(outputDir, ec)) {
    error = "The output folder '" + outputDir + "' does not exist.";
    AddStatus(("HandleCmdLine_SourceExtraction: " + error).c_str(), true);
    SetCmdLineFailureReason(error);
    return false;
  }
  return AddCmdLineFolder(m_pCmdLineSourceExtraction->GetInputDir(),
                          static_cast<int>(FilesAddedFollowUp::kExtractSources), "HandleCmdLine_SourceExtraction");
}

void CAppCore::RunSourceExtraction() {
  SetProgressText("Extracting sources...");
  std::string error;
  const bool written = m_pCmdLineSourceExtraction->Run(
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
