// The controller's auto-run logic: made at construction, offered the command line first, and the
// source of the unattended run's log and output folder for the other subsystems.
#include "automation/auto_run_dlg.h"
#include "controller/app_core.h"
#include "controller/app_core/own_hosts.h"
#include "controller/automation/auto_run_host.h"
#include "core/command_line_args.h"
#include "core/observatory_profiles.h"
#include "core/user_notices.h"
#include "reports/report_sources.h"

// Makes the auto-run logic and installs its command-line parser and its hooks.
void CAppCore::InstallAutoRun() {
  m_pOwnHosts->autoRun = std::make_unique<AppCoreAutoRunHost>(*this);
  m_pAutoRunDlg = std::make_unique<CAutoRunDlg>(m_pOwnHosts->autoRun.get());
  CAutoRunDlg* autoRun = m_pAutoRunDlg.get();
  const std::vector<std::string> args = GetProcessArguments();
  // In an auto-run mode the saved settings are the defaults the override file lays its keys over.
  if (CAutoRunDlg::ParseMode(args) != -1) autoRun->LoadSettings();
  SetCmdLineParser(CmdLineParser::kAutoRun, [autoRun] { return autoRun->HandleCmdLine(GetProcessArguments()); });
  // The active observatory profile follows the override of an auto-run and the navigator's choice.
  SetObservatoryOverrideSource([this, autoRun] {
    return IsAutoRunActive() ? autoRun->GetSettings().observatoryOverride : autoRun->ObservatoryOverrideInForce();
  });
  SetDatasetRunSource([this, autoRun](DATASET_RUN& run) {
    const bool review = IsCmdLineReviewActive();
    // A plug-in step writes into the output folder its verify step set.
    if (!autoRun->IsCmdLineRun() && !review && !IsPluginWaiting()) return false;
    run.outputDir = autoRun->GetOutputDir();
    run.reviewActive = review;
    return true;
  });
}
