// The plug-in registry over the controller: loading at start-up, waking waiting runtimes and
// command-line mode 17.
#include <filesystem>
#include <string>

#include "controller/app_core.h"
#include "core/command_line_args.h"
#include "core/cmd_line_modes.h"
#include "core/file_utils.h"
#include "core/files_added_follow_up.h"
#include "core/interactive_mode.h"
#include "core/run_types.h"
#include "core/status_log.h"
#include "image/image_manager_dlg.h"
#include "platform/main_thread.h"
#include "plugin/plugin_manager.h"

namespace {

constexpr const char* kLuaScriptCaption = "HandleCmdLine_Lua_Script";

}  // namespace

// Start-up, after "Ready" and before the command line: loads the enabled plug-ins and gives their
// components their Plugins-menu items.
void CAppCore::LoadPluginsAtStartup() {
  // Once per process: plug-ins installed or switched later take effect at the next start.
  if (m_bPluginsLoaded || !m_pPluginManager) return;
  m_bPluginsLoaded = true;
  m_pPluginManager->LoadPlugins(false);
  m_pPluginManager->BuildPluginsMenu();
}

// Any thread: wakes every plug-in runtime waiting for an operation to end.
void CAppCore::ResumeWaitingPlugins() {
  if (m_pPluginManager) m_pPluginManager->NotifyWaitingRuntimes();
}

// A plug-in step's tracker run, on the step's worker thread: the stacking and search of the
// loaded images (synthetic, run type 3, or Z.A.Z.O., run type 22) without the image-count and
// busy checks of a run from the menus. Empty when the search started (its end wakes the waiting
// plug-ins), else why it did not.
std::string CAppCore::RunTrackerForPlugin(bool synthetic) {
  if (GetImageCount() < 1) return "No images are loaded.";
  if (std::string busy = GetBusyText(); !busy.empty()) return busy;
  ClearPauseAndAbort();
  // The run's configuration comes from the plug-in's options, never from the stored one.
  SetSkipTrackerConfig(0);
  SetRunType(synthetic ? RUN_SYNTHETIC_TRACKER : RUN_FAST_TRACKER);
  m_bProcessingImages = true;
  if (StackImages()) return std::string();
  m_bProcessingImages = false;
  return "The tracker could not start.";
}

// Any thread: the operation a plug-in step waits for ended without its result; the step is told
// so as it wakes.
void CAppCore::FailWaitingPlugins() {
  m_trackerRunOptions.pluginStepFailed = true;
  ResumeWaitingPlugins();
}

// Command-line mode 17 (5 arguments: background flag, script, image folder): the folder's images
// are added, then the script runs in a runtime of its own. A missing script or folder, or a
// failing script, ends a run without windows with status 1.
bool CAppCore::HandleCmdLine_Lua_Script() {
  // The dispatcher has checked the count (5 arguments) and argument 2 decided the windows.
  char script[kCmdLineArgSize];
  char folder[kCmdLineArgSize];
  GetCmdLineArg(3, script);
  GetCmdLineArg(4, folder);
  std::string reason;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(script, ec)) {
    reason = std::string(kLuaScriptCaption) + ": Specified path to script file does not exist.";
  } else if (!std::filesystem::is_directory(folder, ec)) {
    reason = std::string(kLuaScriptCaption) + ": The image folder '" + folder + "' does not exist.";
  }
  if (!reason.empty()) {
    SetCmdLineFailureReason(reason);
    AddStatus(reason.c_str(), true);
    return false;
  }
  m_pPluginManager->SetCmdLineScript(script);
  m_pImageManagerDlg->AddDirectory(nullptr, static_cast<int>(FilesAddedFollowUp::kPluginScript), folder);
  return true;
}

// The follow-up of mode 17's images. Without windows the program then ends with status 1 when
// the script has nothing left to do without having ended it, or was stopped at its limit.
void CAppCore::RunPluginCmdLineScript() {
  const bool ran = m_pPluginManager->RunCmdLineScript();
  // With windows the user ends the program; the script's own errors are in the status log.
  if (IsInteractiveMode()) return;
  const auto end = [this](const std::string& why) {
    if (m_pPluginScriptWatch) m_pPluginScriptWatch->Stop();
    const std::string reason = std::string(kLuaScriptCaption) + ": " + why;
    SetCmdLineFailureReason(reason);
    AddStatus0(reason, true);
    EndCommandLineRun(kCmdLineFailureStatus);
  };
  using State = CPluginManager::ScriptState;
  if (!ran) {
    end(m_pPluginManager->CmdLineScriptState() == State::kStopped ? m_pPluginManager->CmdLineStopReason()
                                                                  : std::string("The script failed."));
    return;
  }
  // A run without windows has nobody to end it: once nothing can call into the script again, or
  // its callback was stopped at the limit, it ends with the failure status.
  m_pPluginScriptWatch = std::make_unique<platform::Timer>();
  m_pPluginScriptWatch->Start(0.2, true, [this, end] {
    switch (m_pPluginManager->CmdLineScriptState()) {
      case State::kStopped: end(m_pPluginManager->CmdLineStopReason()); return;
      case State::kIdle: end("The script ended without calling host.exit()."); return;
      default: return;
    }
  });
}
