// The controller's side of the resize step.
#include "controller/processing/resize_host.h"

#include "automation/auto_run_dlg.h"
#include "automation/override_getters.h"
#include "controller/app_core.h"
#include "core/message_codes.h"
#include "core/status_log.h"
#include "platform/machine.h"

int AppCoreResizeHost::GetImageManagerCount() const { return m_core.GetImageManagerCount(); }

bool AppCoreResizeHost::GetImageFilename(int index, std::string& out) const {
  return m_core.GetImageFilename(index, out);
}

CImgData* AppCoreResizeHost::GetImage(int index) const { return m_core.GetImage(index); }

// The leading :: reaches the global log function instead of this method.
void AppCoreResizeHost::AddStatus(const std::string& text) { ::AddStatus(text.c_str(), true); }

void AppCoreResizeHost::SetProgressStatus(int index, int count, const std::string& text) {
  m_core.SetProgressStatus(index, count, text);
}

bool AppCoreResizeHost::IsAbortRequested() const { return m_core.IsAbortRequested(); }

// False when there is no auto-run window as well as when its run did not come from the command
// line.
bool AppCoreResizeHost::IsCmdLineAutoRun() const {
  const CAutoRunDlg* autoRun = m_core.GetAutoRunDlg();
  return autoRun != nullptr && autoRun->IsCmdLineRun();
}

std::string AppCoreResizeHost::GetProgramPath() const { return platform::ExecutablePath(); }

void AppCoreResizeHost::ResetForSubsetInstances() { m_core.SendMessage(MSG_RESET, 0, 0); }

// A command-line run ends the whole process here, with status 0 only if all instances started and
// the failure status otherwise. An interactive one stays open and just logs that its part is done.
void AppCoreResizeHost::OnSubsetInstancesStarted(bool all) {
  if (IsCmdLineAutoRun()) {
    m_core.QuitProcess(all ? 0 : kCmdLineFailureStatus);
    return;
  }
  ::AddStatus("Separate instances have started; this instance is now finished.", true);
}

bool AppCoreResizeHost::IsExpressRunning() const { return m_core.IsExpressRunning(); }

// The folder must be stored before FinishRun, because the report of the finished run is what
// passes it on to Express.
void AppCoreResizeHost::LoadOutputDirInExpress(bool ok, const std::string& folder) {
  // An aborted batch is ended by its caller.
  if (!ok) return;
  m_core.SetExpressResizeFolder(folder);
  FinishRun(true);
}

// The processing flag is cleared first, so the run's end is handled with the controller no longer
// marked as processing.
void AppCoreResizeHost::FinishRun(bool completed) {
  m_core.SetProcessingFlag(false);
  m_core.FinishRun(completed ? CAppCore::RunOutcome::kCompleted : CAppCore::RunOutcome::kFailed);
}

// The :: is essential: the global getter has the same name and parameters, so without it this
// method would call itself endlessly.
bool AppCoreResizeOverrides::GetOverrideInt(const std::string& key, int& out, int offset) const {
  return ::GetOverrideInt(key, out, offset);
}

bool AppCoreResizeOverrides::GetOverrideBool(const std::string& key, bool& out) const {
  return ::GetOverrideBool(key, out);
}
