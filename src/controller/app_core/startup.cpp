// The controller's start-up steps after application load: the main progress window, and the
// command line offered to its parsers and to the controller's own dispatcher.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "controller/app_core.h"
#include "core/cmd_line_arg_ranges.h"
#include "core/command_line_args.h"
#include "core/message_box.h"
#include "core/output_dir_guard.h"
#include "controller/progress_main_dlg.h"
#include "core/files_added_follow_up.h"
#include "core/status_log.h"
#include "image/image_file_list.h"
#include "image/image_manager_dlg.h"

namespace {

constexpr const char* kProgressMainWindow = "WndProgressMain";
constexpr const char* kImgPreviewCaption = "HandleCmdLine_ImgPreview";

// The refusal's text for a job's input folder that holds no image the program reads; empty for
// a folder with one, and for a missing folder (the job's handler names that).
std::string EmptyInputFolderRefusal(const std::string& input) {
  std::error_code ec;
  if (!std::filesystem::is_directory(input, ec)) return {};  // the mode's handler names a missing folder
  for (std::filesystem::directory_iterator it(input, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_directory(typeError) && IsAcceptedImageFile(input + "/" + it->path().filename().string())) return {};
  }
  return "The input folder '" + input + "' holds no image that Norvex reads (FITS or a camera raw file).";
}

}  // namespace

// The first start-up timer's step: shows the main progress window with the status "Ready" and
// arms the 0.1 s command-line timer.
void CAppCore::OnStartTimer() {
  ShowProgressMain(true);
  if (CProgressMainDlg* progress = GetProgressMainDlg()) progress->SetStatusText("Ready");
  LoadPluginsAtStartup();
  if (m_pWindowHost) m_pWindowHost->SetTimerHandleCmdLine(0.1);
}

// Creates the main progress window when it does not exist; front true brings it to the front,
// false orders it out.
void CAppCore::ShowProgressMain(bool front) {
  // The window lives for the whole process: it is created once and only shown or hidden after.
  if (!FindWindow(kProgressMainWindow)) ShowCatalogWindow(kProgressMainWindow, true);
  WindowControllerLink* wnd = FindWindow(kProgressMainWindow);
  if (!wnd) return;
  if (front) {
    wnd->OrderFront();
  } else {
    wnd->OrderOut();
  }
}

// The main progress window's logic; null before the first start-up timer.
CProgressMainDlg* CAppCore::GetProgressMainDlg() const { return WindowLogic<CProgressMainDlg>(kProgressMainWindow); }

// The command line. A parser or handler returns whether it took up the command line (a parser)
// or started its job (a handler); a handler reports its own errors. Subsystems install theirs
// as they are built; a missing one declines.
void CAppCore::SetCmdLineParser(CmdLineParser parser, CmdLineHook parse) {
  m_cmdLineParsers[static_cast<size_t>(parser)] = std::move(parse);
}

void CAppCore::SetCmdLineHandler(int mode, CmdLineHook handler) { m_cmdLineHandlers[mode] = std::move(handler); }

// The command-line timer's step, once, on the main thread: a refused number argument ends the
// program at once; else the auto-run, worker-node and track-file parsers in that order, then
// DispatchCmdLine; a job that could not start ends the program with kCmdLineFailureStatus.
void CAppCore::OnCmdLineTimer() {
  if (RefuseCmdLineNumbers()) {
    if (m_pWindowHost) {
      ReportCmdLineFailure();
      m_pWindowHost->QuitApplication(kCmdLineFailureStatus);
    }
    return;
  }
  for (const CmdLineHook& parse : m_cmdLineParsers) {
    if (parse && parse()) return;
  }
  if (DispatchCmdLine() == CmdLineOutcome::kFailed && m_pWindowHost) {
    ReportCmdLineFailure();
    m_pWindowHost->QuitApplication(kCmdLineFailureStatus);
  }
}

// Whether a mode's number argument is not one or lies outside what its step takes (a worker
// node's port, a debayer pattern, ...): then the reason is in the status log and kept for the
// standard error, before any parser or handler starts its job or reads a file.
bool CAppCore::RefuseCmdLineNumbers() {
  if (g_cmdArgc < 2) return false;
  const std::vector<std::string> args(g_cmdArgv, g_cmdArgv + g_cmdArgc);
  const int mode = CmdLineArgInt(args, 1);
  const CmdLineModeRow* row = FindCmdLineMode(mode);
  if (!row || !CmdLineCountFits(*row, g_cmdArgc)) return false;
  const std::string problem = CmdLineArgumentProblem(mode, args);
  if (problem.empty()) return false;
  const std::string error = std::string(row->handler) + ": " + problem;
  AddStatus(error.c_str(), true);
  SetCmdLineFailureReason(error);
  return true;
}

// The controller's dispatcher over g_cmdArgc/g_cmdArgv. No mode, an argument 1 that is not a
// whole number, or an unused mode: kNoMode, and the program waits for the user. A mode of the
// table with a wrong argument count, without a handler (or declined by its own parser), or whose
// handler fails: an alert with the handler's name as caption (style 101) and kFailed.
CAppCore::CmdLineOutcome CAppCore::DispatchCmdLine() {
  if (g_cmdArgc < 2) return CmdLineOutcome::kNoMode;
  const std::vector<std::string> args(g_cmdArgv, g_cmdArgv + g_cmdArgc);
  const int mode = CmdLineArgInt(args, 1);
  const CmdLineModeRow* row = FindCmdLineMode(mode);
  if (!row) return CmdLineOutcome::kNoMode;
  if (!CmdLineCountFits(*row, g_cmdArgc)) {
    MessageBox(row->handler, CmdLineCountErrorText(*row, g_cmdArgc).c_str(), MessageBoxStyle::kCritical);
    return CmdLineOutcome::kFailed;
  }
  if (RefuseCmdLineNumbers()) return CmdLineOutcome::kFailed;
  // A step never writes over the images it reads: refused before the image list reads a file,
  // in the status log and on the standard error (nobody answers an alert of a job).
  if (row->foldersLast) {
    char input[kCmdLineArgSize] = {}, output[kCmdLineArgSize] = {};
    std::string error;
    const bool read = ReadCmdLineArg(args, g_cmdArgc - 2, input) && ReadCmdLineArg(args, g_cmdArgc - 1, output);
    if (read && !CheckOutputIsNotInput(output, input, &error)) {
      error = std::string(row->handler) + ": " + error;
      AddStatus(error.c_str(), true);
      SetCmdLineFailureReason(error);
      return CmdLineOutcome::kFailed;
    }
    // An input folder without an image says so before anything starts.
    if (std::string refusal = read ? EmptyInputFolderRefusal(input) : std::string(); !refusal.empty()) {
      refusal = std::string(row->handler) + ": " + refusal;
      AddStatus(refusal.c_str(), true);
      SetCmdLineFailureReason(refusal);
      return CmdLineOutcome::kFailed;
    }
  }
  // A mode with a parser of its own that reaches the dispatcher with its count right was declined
  // by that parser.
  const auto it = m_cmdLineHandlers.find(mode);
  if (row->ownParser || it == m_cmdLineHandlers.end() || !it->second) {
    MessageBox(row->handler, CmdLineUnavailableText(mode).c_str(), MessageBoxStyle::kCritical);
    return CmdLineOutcome::kFailed;
  }
  return it->second() ? CmdLineOutcome::kStarted : CmdLineOutcome::kFailed;
}

// Command-line mode 3: the image file into the image list, whose median combine then shows it in
// the viewer. False, with the reason, when the file does not exist.
bool CAppCore::HandleCmdLine_ImgPreview() {
  // The dispatcher has checked the count (3 arguments); an empty argument does nothing.
  char path[kCmdLineArgSize];
  if (!GetCmdLineArg(2, path)) return true;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    const std::string reason = std::string(kImgPreviewCaption) + ": The file '" + path + "' does not exist.";
    SetCmdLineFailureReason(reason);
    AddStatus(reason.c_str(), true);
    return false;
  }
  m_pImageManagerDlg->AddFiles(nullptr, static_cast<int>(FilesAddedFollowUp::kMedianCombine), {path}, false);
  return true;
}
