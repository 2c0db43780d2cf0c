// The controller's side of the Express pipeline.
#include "controller/app_core_express_host.h"

#include "astrometry/plate_solve_dlg.h"
#include "automation/auto_run_dlg.h"
#include "automation/express_mode_dlg.h"
#include "controller/app_core.h"
#include "core/message_box.h"
#include "platform/main_thread.h"
#include "core/message_codes.h"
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
#include "processing/eval_images_report_dlg.h"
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

// Without a controller the list counts as empty, so callers need no separate test.
int AppCoreExpressHost::GetImageManagerCount() { return g_pAppCore ? g_pAppCore->GetImageManagerCount() : 0; }

// The name in out counts only after a true answer; without a controller it is never written.
bool AppCoreExpressHost::GetImageFilename(int index, std::string& out) {
  return g_pAppCore && g_pAppCore->GetImageFilename(index, out);
}

// Loads the solution into a temporary image object that is dropped on return, so the file does not
// have to be in the image list.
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

// Works on the calling thread and calls the controller directly, unlike
// ResetAndRefreshImageManager, which moves to the main thread and sends a message.
void AppCoreExpressHost::ResetAll() {
  if (!g_pAppCore) return;
  g_pAppCore->ResetAll();
  g_pAppCore->GetImageManagerDlg()->RefreshEntries();
}

// The image manager takes the window and the follow-up code ahead of the paths, so the argument
// order changes here. False can also mean that there is no controller.
bool AppCoreExpressHost::AddFiles(const std::vector<std::string>& paths, CWnd* notify, int followUp, bool wait) {
  return g_pAppCore && g_pAppCore->GetImageManagerDlg()->AddFiles(notify, followUp, paths, wait);
}

// The settings are read at each call and not kept. A failed read answers false, whatever
// autoExpress holds by then.
bool AppCoreExpressHost::IsOutputFolderLoadedAfterRun() {
  SETTINGS_IMG_DIR settings;
  return ReadImgDirSettings(&settings) && settings.autoExpress;
}

bool AppCoreExpressHost::StartRun(int code, int64_t wParam) {
  if (!g_pAppCore) return false;
  CAppCore& core = *g_pAppCore;
  // The controller's run methods return null when the run has started and a text when they refuse.
  // Starting from an empty, non-null text makes a code without a case below count as not started.
  const char* refusal = "";
  switch (code) {
    // The calibration run is the one that receives wParam, narrowed to int; the others work
    // without it.
    case MSG_RUN_CALIBRATE_RESIZE: refusal = core.RunCalibrateResize(static_cast<int>(wParam)); break;
    case MSG_RUN_DEBAYER: refusal = core.RunDebayer(); break;
    case MSG_RUN_ALIGN: refusal = core.RunAlignWithSettings(); break;
    case MSG_RUN_DRIZZLE: refusal = core.RunDrizzle(); break;
    // Only wParam 2 starts the evaluation. With 1, for example, refusal becomes the empty text,
    // the controller is not called and the method returns false.
    case MSG_EVAL_IMAGES_DONE: refusal = wParam == 2 ? core.RunEvalImages() : ""; break;
    case MSG_RUN_INJECT_TARGETS: refusal = core.RunInjectTargets(); break;
    case MSG_RUN_SHUFFLE: refusal = core.RunShuffle(); break;
    default: break;
  }
  // The refusal text itself is dropped here; the caller learns only whether the run started.
  return refusal == nullptr;
}

bool AppCoreExpressHost::StartPlateSolve() { return g_pAppCore && g_pAppCore->StartExpressPlateSolve(); }

// Each case opens its window first, because the logic can be looked up only once the window
// exists, and then switches it to settings only. Step numbers without a case, such as 3 or 10,
// open nothing.
void AppCoreExpressHost::ShowStepSettings(int step) {
  if (!g_pAppCore) return;
  CAppCore& core = *g_pAppCore;
  switch (step) {
    case 1:
      core.ShowCatalogWindow("WndCalibrate", true);
      if (auto* calibrate = core.WindowLogic<CCalibrateDlg>("WndCalibrate")) calibrate->SetSettingsOnly(true);
      return;
    case 2:
      core.ShowCatalogWindow("WndDebayer", true);
      if (auto* debayer = core.WindowLogic<CDebayerDlg>("WndDebayer")) debayer->SetSettingsOnly(true);
      return;
    case 6:
      core.ShowCatalogWindow("WndPlateSolve", true);
      if (auto* solve = core.WindowLogic<CPlateSolveDlg>("WndPlateSolve")) solve->SetSettingsOnly(true);
      return;
    case 7:
      core.ShowCatalogWindow("WndAlignImages", true);
      if (auto* align = core.WindowLogic<CAlignImagesDlg>("WndAlignImages")) align->SetSettingsOnly(true);
      return;
    case 8:
      core.ShowCatalogWindow("WndDrizzle", true);
      if (auto* drizzle = core.WindowLogic<CDrizzleDlg>("WndDrizzle")) drizzle->SetSettingsOnly(true);
      return;
    case 9:
      core.ShowCatalogWindow("WndEvalImages", true);
      if (auto* eval = core.WindowLogic<CEvalImagesDlg>("WndEvalImages")) eval->SetSettingsOnly(true);
      return;
    case 11:
      core.ShowCatalogWindow("WndTestTarget", true);
      if (auto* targets = core.WindowLogic<CTestTargetDlg>("WndTestTarget")) targets->SetSettingsOnly(true);
      return;
    case 12:
      core.ShowCatalogWindow("WndShuffle", true);
      if (auto* shuffle = core.WindowLogic<CShuffleDlg>("WndShuffle")) shuffle->SetSettingsOnly(true);
      return;
    default: return;
  }
}

// An empty optional means that nobody has graded the set, which callers must keep apart from a
// verdict whose two flags are both false.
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

// The dialog's own flag is not enough: if the dialog still reports a command line run but no auto
// run is active, the answer is false.
bool AppCoreExpressHost::IsCmdLineAutoRun() {
  const CAutoRunDlg* autoRun = g_pAppCore ? g_pAppCore->GetAutoRunDlg() : nullptr;
  // A non-null autoRun implies a controller, so testing it first also covers the use of g_pAppCore
  // after it.
  return autoRun != nullptr && g_pAppCore->IsAutoRunActive() && autoRun->IsCmdLineRun();
}

// Falls back to mode 1 when there is no auto run dialog. Whether a run is active is not checked
// here, so callers who care ask IsAutoRunActive as well.
int AppCoreExpressHost::GetAutoRunMode() {
  const CAutoRunDlg* autoRun = g_pAppCore ? g_pAppCore->GetAutoRunDlg() : nullptr;
  return autoRun ? autoRun->GetCmdLineMode() : 1;
}

bool AppCoreExpressHost::GetRunTracker() {
  const CAutoRunDlg* autoRun = g_pAppCore ? g_pAppCore->GetAutoRunDlg() : nullptr;
  return autoRun != nullptr && autoRun->GetRunTracker();
}

// The message is dropped when there is no auto run dialog, and the caller is not told.
void AppCoreExpressHost::PostToAutoRun(int code, int64_t wParam, int64_t lParam) {
  if (CAutoRunDlg* autoRun = g_pAppCore ? g_pAppCore->GetAutoRunDlg() : nullptr) {
    autoRun->PostMessage(code, wParam, lParam);
  }
}

// Does not end the process itself: the status goes to the controller, which ends the command line
// run. Without a controller the call returns and nothing happens.
void AppCoreExpressHost::ExitProcess(int status) {
  if (g_pAppCore) g_pAppCore->EndCommandLineRun(status);
}
