// The controller's side of the Express pipeline.
#include "controller/automation/express_mode_host.h"

#include <string_view>

#include "astrometry/plate_solve_dlg.h"
#include "automation/auto_run_dlg.h"
#include "automation/express_mode_dlg.h"
#include "controller/app_core.h"
#include "core/message_box.h"
#include "platform/main_thread.h"
#include "core/message_codes.h"
#include "core/run_types.h"
#include "core/settings_img_dir.h"
#include "core/status_log.h"
#include "core/user_notices.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "processing/align_images_dlg.h"
#include "processing/calibrate_dlg.h"
#include "processing/debayer_dlg.h"
#include "processing/drizzle_dlg.h"
#include "processing/eval_images_dlg.h"
#include "processing/eval_images_engine.h"
#include "processing/eval_images_report_dlg.h"
#include "processing/resize_images_dlg.h"
#include "tracking/shuffle_dlg.h"
#include "tracking/test_target_dlg.h"

AppCoreExpressHost::AppCoreExpressHost() = default;
AppCoreExpressHost::~AppCoreExpressHost() = default;

// Status lines also reach an unattended run's log.
void AppCoreExpressHost::AddStatus(const std::string& text) { ::AddStatus(text.c_str(), true); }

void AppCoreExpressHost::ErrorBox(const std::string& text) {
  MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical);
}

void AppCoreExpressHost::ShowInfoMessage(const std::string& text) { ::ShowInfoMessage(text); }

int AppCoreExpressHost::GetImageManagerCount() { return g_pAppCore ? g_pAppCore->GetImageManagerCount() : 0; }

bool AppCoreExpressHost::GetImageFilename(int index, std::string& out) {
  return g_pAppCore && g_pAppCore->GetImageFilename(index, out);
}

bool AppCoreExpressHost::FileHasPlateSolution(const std::string& path) {
  CImgData image;
  return image.LoadWCSFromFile(path);
}

// The list and its window belong to the main thread; a caller elsewhere (a plug-in's add_output)
// waits for it there.
void AppCoreExpressHost::ResetAndRefreshImageManager() {
  platform::RunOnMainSync([] {
    if (!g_pAppCore) return;
    g_pAppCore->SendMessage(MSG_RESET, 0, 0);
    g_pAppCore->GetImageManagerDlg()->RefreshEntries();
  });
}

void AppCoreExpressHost::ClearImageList() {
  platform::RunOnMainSync([] {
    if (g_pAppCore) g_pAppCore->ClearImageList();
  });
}

void AppCoreExpressHost::ResetAll() {
  if (!g_pAppCore) return;
  g_pAppCore->ResetAll();
  g_pAppCore->GetImageManagerDlg()->RefreshEntries();
}

bool AppCoreExpressHost::AddFiles(const std::vector<std::string>& paths, CWnd* notify, int followUp, bool wait) {
  return g_pAppCore && g_pAppCore->GetImageManagerDlg()->AddFiles(notify, followUp, paths, wait);
}

bool AppCoreExpressHost::IsOutputFolderLoadedAfterRun() {
  SETTINGS_IMG_DIR settings;
  return ReadImgDirSettings(&settings) && settings.autoExpress;
}

bool AppCoreExpressHost::StartRun(int code, int64_t wParam) {
  if (!g_pAppCore) return false;
  CAppCore& core = *g_pAppCore;
  const char* refusal = "";
  switch (code) {
    case MSG_RUN_CALIBRATE_RESIZE: refusal = core.RunCalibrateResize(static_cast<int>(wParam)); break;
    case MSG_RUN_DEBAYER: refusal = core.RunDebayer(); break;
    case MSG_RUN_ALIGN: refusal = core.RunAlignWithSettings(); break;
    case MSG_RUN_DRIZZLE: refusal = core.RunDrizzle(); break;
    case MSG_EVAL_IMAGES_DONE: refusal = wParam == 2 ? core.RunEvalImages() : ""; break;
    case MSG_RUN_INJECT_TARGETS: refusal = core.RunInjectTargets(); break;
    case MSG_RUN_SHUFFLE: refusal = core.RunShuffle(); break;
    default: break;
  }
  const bool folderRefused = refusal != nullptr && (std::string_view(refusal) == kRunRefusedOutputNotEmptied ||
                                                    std::string_view(refusal) == kRunRefusedOutputIsInput);
  m_refusedFolder = folderRefused ? core.GetCmdLineFailureReason() : std::string();
  return refusal == nullptr;
}

bool AppCoreExpressHost::StartPlateSolve() { return g_pAppCore && g_pAppCore->StartExpressPlateSolve(); }

namespace {

// Opens the catalogue window and puts its logic in settings-only mode.
template <class Logic>
void ShowSettingsOnly(CAppCore& core, const char* window) {
  core.ShowCatalogWindow(window, true);
  if (Logic* logic = core.WindowLogic<Logic>(window)) logic->SetSettingsOnly(true);
}

}  // namespace

void AppCoreExpressHost::ShowStepSettings(ExpressSettingsWindow which) {
  if (!g_pAppCore) return;
  CAppCore& core = *g_pAppCore;
  switch (which) {
    case ExpressSettingsWindow::kCalibrate: ShowSettingsOnly<CCalibrateDlg>(core, "WndCalibrate"); return;
    case ExpressSettingsWindow::kResize: ShowSettingsOnly<CResizeImagesDlg>(core, "WndResizeImages"); return;
    case ExpressSettingsWindow::kDebayer: ShowSettingsOnly<CDebayerDlg>(core, "WndDebayer"); return;
    case ExpressSettingsWindow::kPlateSolve: ShowSettingsOnly<CPlateSolveDlg>(core, "WndPlateSolve"); return;
    case ExpressSettingsWindow::kAlign: ShowSettingsOnly<CAlignImagesDlg>(core, "WndAlignImages"); return;
    case ExpressSettingsWindow::kDrizzle: ShowSettingsOnly<CDrizzleDlg>(core, "WndDrizzle"); return;
    case ExpressSettingsWindow::kEvaluateImages: ShowSettingsOnly<CEvalImagesDlg>(core, "WndEvalImages"); return;
    case ExpressSettingsWindow::kInjectTestTargets: ShowSettingsOnly<CTestTargetDlg>(core, "WndTestTarget"); return;
    case ExpressSettingsWindow::kShuffleTimestamps: ShowSettingsOnly<CShuffleDlg>(core, "WndShuffle"); return;
  }
}

// Only a run under way is asked to stop (the image evaluation runs on its own thread once its
// run has loaded the images): a flag left set would be cleared by the next run's start, but
// nothing else should see it meanwhile.
void AppCoreExpressHost::AbortRunningStep() {
  if (!g_pAppCore) return;
  CAppCore& core = *g_pAppCore;
  if (!core.GetBusyText().empty() || core.GetEvalImagesEngine().IsRunning()) core.RequestAbort();
}

std::optional<ExpressEvalVerdict> AppCoreExpressHost::GetEvalVerdict() {
  if (!g_pAppCore) return std::nullopt;
  // The report grades the set with every record it receives; without it there is no verdict.
  const auto* report = g_pAppCore->WindowLogic<CEvalImagesReportDlg>("WndEvalImagesReport");
  if (!report) return std::nullopt;
  ExpressEvalVerdict verdict;
  report->GetEvalPassAbort(&verdict.withinTolerance, &verdict.abort);
  return verdict;
}

bool AppCoreExpressHost::IsAutoRunActive() { return g_pAppCore && g_pAppCore->IsAutoRunActive(); }

bool AppCoreExpressHost::IsCmdLineAutoRun() {
  const CAutoRunDlg* autoRun = g_pAppCore ? g_pAppCore->GetAutoRunDlg() : nullptr;
  return autoRun != nullptr && g_pAppCore->IsAutoRunActive() && autoRun->IsCmdLineRun();
}

int AppCoreExpressHost::GetAutoRunMode() {
  const CAutoRunDlg* autoRun = g_pAppCore ? g_pAppCore->GetAutoRunDlg() : nullptr;
  return autoRun ? autoRun->GetCmdLineMode() : 1;
}

bool AppCoreExpressHost::GetRunTracker() {
  const CAutoRunDlg* autoRun = g_pAppCore ? g_pAppCore->GetAutoRunDlg() : nullptr;
  return autoRun != nullptr && autoRun->GetRunTracker();
}

void AppCoreExpressHost::PostToAutoRun(int code, int64_t wParam, int64_t lParam) {
  if (CAutoRunDlg* autoRun = g_pAppCore ? g_pAppCore->GetAutoRunDlg() : nullptr) {
    autoRun->PostMessage(code, wParam, lParam);
  }
}

void AppCoreExpressHost::ExitProcess(int status) {
  if (!g_pAppCore) return;
  // The run ends on the step's refused folder: its name and the way out are the run's last word.
  if (status != 0 && !m_refusedFolder.empty()) AddStatus(m_refusedFolder);
  g_pAppCore->EndCommandLineRun(status);
}
