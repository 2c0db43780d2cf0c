// The controller's part of the Express pipeline: its logic, the start from an auto-run, the plate
// solver of step 6 and the reports of the runs it started.
#include <memory>
#include <string>

#include "astrometry/plate_solve_dlg.h"
#include "astrometry/plate_solver.h"
#include "automation/express_mode_dlg.h"
#include "controller/app_core.h"
#include "controller/app_core/own_hosts.h"
#include "controller/app_core/run_engines.h"
#include "controller/automation/express_mode_host.h"
#include "controller/astrometry/plate_solve_host.h"
#include "core/files_added_follow_up.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/output_dir_guard.h"
#include "core/run_types.h"
#include "core/settings_img_dir.h"
#include "image/image_manager_dlg.h"
#include "core/status_log.h"
#include "image/img_data.h"
#include "processing/debayer_engine.h"
#include "processing/drizzle.h"
#include "viewer/img_viewer_dlg.h"

namespace {

// The follow-up codes under which converted images and a processing run's output are loaded for
// Express.
constexpr int kImgConvertFollowUp = 18;
constexpr int kRunOutputFollowUp = static_cast<int>(FilesAddedFollowUp::kCloseAlignWindowAlt);

}  // namespace

// The Express logic: the Express window's while it is open, else the controller's own one that
// a run without that window (no window host) uses; null when neither exists.
CExpressModeDlg* CAppCore::GetDlgExpressMode() {
  if (CExpressModeDlg* logic = WindowLogic<CExpressModeDlg>("WndExpress")) return logic;
  return m_pOwnExpress.get();
}

// An Express run is between its steps 1 and 12: the runs then report their end to it.
bool CAppCore::IsExpressRunning() {
  const CExpressModeDlg* express = GetDlgExpressMode();
  return express != nullptr && express->IsRunning();
}

// The auto-run's Express start: the Express window opened hidden (or the controller's own logic
// without a window host), then the chain from step 0. False when no logic could be made.
bool CAppCore::StartExpressForAutoRun() {
  ShowCatalogWindow("WndExpress", true);
  CExpressModeDlg* express = WindowLogic<CExpressModeDlg>("WndExpress");
  if (express != nullptr) {
    express->ShowWindow(false);
  } else {
    // Without a window host the run keeps a logic of its own.
    if (!m_pOwnHosts->express) m_pOwnHosts->express = std::make_unique<AppCoreExpressHost>();
    m_pOwnExpress = std::make_unique<CExpressModeDlg>(m_pOwnHosts->express.get());
    m_pOwnExpress->LoadSettings();
    express = m_pOwnExpress.get();
  }
  express->RunStep(0);
  return true;
}

// The controller's plate solver, made on first use; its end reports to a running Express.
PlateSolver& CAppCore::CreatePlateSolver() {
  if (m_pExpressPlateSolver) return *m_pExpressPlateSolver;
  PlateSolveEnv env;
  env.imageCount = [this] { return GetImageManagerCount(); };
  env.imagePath = [this](int index, std::string* path) { return GetImageFilename(index, *path); };
  env.errorBox = [](const std::string& text) { MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical); };
  env.abortRequested = [this] {
    const CExpressModeDlg* express = GetDlgExpressMode();
    return IsAbortRequested() || (express != nullptr && express->IsAbortRequested());
  };
  m_pExpressPlateSolver = std::make_unique<PlateSolver>(std::move(env));
  // The solutions are written into the listed files: the next step works on the same folder.
  m_pExpressPlateSolver->SetFinishedHandler([this](bool) {
    m_pImageManagerDlg->RefreshEntries();
    if (CPlateSolveDlg* window = WindowLogic<CPlateSolveDlg>("WndPlateSolve")) window->OnSolveFinished();
    // The open viewer shows the new solutions; the unattended runs load their images anew.
    if (CImgViewerDlg* viewer = GetImgViewerDlg(); viewer != nullptr && !IsExpressRunning() && !IsAutoRunActive()) {
      viewer->ReloadPlateSolutions();
    }
    if (CExpressModeDlg* express = GetDlgExpressMode(); express != nullptr && express->IsRunning()) {
      express->PostMessage(MSG_LOAD_OUTPUT_DIR, 0, 0);
    }
  });
  return *m_pExpressPlateSolver;
}

// Express step 6: the plate solver prepared with its default options and started without
// waiting; its end reports to Express. False when it cannot be prepared.
bool CAppCore::StartExpressPlateSolve() {
  PlateSolver& solver = CreatePlateSolver();
  if (solver.IsBusy()) {
    AddStatus("HandlePlateSolve: Plate solving in progress; please wait.", true);
    return false;
  }
  const AppCorePlateSolveOverrides overrides;
  if (!solver.PrepareForSolving(nullptr, &overrides)) return false;
  return solver.Start(false);
}

// Outside an Express run: MSG_RESET and, with clearList, MSG_CLEAR_IMAGE_LIST, both sent.
void CAppCore::RequestResetAndClear(bool clearList) {
  if (IsExpressRunning()) return;
  SendMessage(MSG_RESET, 0, 0);
  if (clearList) SendMessage(MSG_CLEAR_IMAGE_LIST, 0, 0);
}

// When the output-folder settings ask for it, the folder's images are loaded for Express with
// this follow-up code; false otherwise or when the folder could not be loaded.
bool CAppCore::StartExpressIfAuto(int followUp, const std::string& folder) {
  SETTINGS_IMG_DIR settings;
  if (!ReadImgDirSettings(&settings) || !settings.autoExpress) return false;
  if (!m_pOwnHosts->express) m_pOwnHosts->express = std::make_unique<AppCoreExpressHost>();
  // The controller takes the follow-up (code 17 closes the align window).
  CExpressModeDlg* express = GetDlgExpressMode();
  return ExpressMode(nullptr, followUp, folder, *m_pOwnHosts->express, express, false, false);
}

// After a completed processing run outside Express: the controller is reset and the list
// cleared, and with `passed` the run's output folder is loaded for Express when the settings ask
// for it (not after a resize that split the images into subsets); otherwise the align window
// is closed.
void CAppCore::ContinueAfterRun(bool passed) {
  const std::string folder = m_vecImages.empty() ? std::string() : m_vecImages.front()->GetOutputDir();
  const bool splitResize = m_iRunType == RUN_CALIBRATE_RESIZE &&
                           (m_iCalibrationStep & CALIBRATION_STEP_RESIZE) != 0 && ResizeSplitsImages();
  if (passed) {
    RequestResetAndClear(true);
    if (!folder.empty() && !splitResize) {
      StartExpressIfAuto(kRunOutputFollowUp, folder);
      return;
    }
  }
  if (CWnd* align = WindowLogicWnd("WndAlignImages")) align->PostMessage(MSG_CLOSE_WINDOW, 0, 0);
}

// MSG_IMG_CONVERT_FINISHED: the list is reset and cleared, and the converted images' folder goes
// to Express when its settings start it by themselves.
void CAppCore::HandleImgConvertFinished() {
  const std::string folder = m_vecImages.empty() ? std::string() : m_vecImages.front()->GetOutputDir();
  RequestResetAndClear(true);
  if (!folder.empty()) StartExpressIfAuto(kImgConvertFollowUp, folder);
  MessageBox("Info", "HandleImgConvertFinished is called", MessageBoxStyle::kInfo);
}

// The end of a run that Express started: MSG_LOAD_OUTPUT_DIR with the folder of its new images
// (kind 1) or without (kind 0).
void CAppCore::ReportRunToExpress(bool completed) {
  CExpressModeDlg* express = GetDlgExpressMode();
  if (express == nullptr) return;
  std::string folder;
  if (m_iRunType == RUN_DEBAYER) {
    folder = m_pEngines->debayerEngine->GetLastOutputDir();
  } else if (m_iRunType == RUN_DRIZZLE && !completed) {
    folder = m_pEngines->drizzleEngine->GetLastOutputDir();
  } else if (m_iRunType == RUN_CALIBRATE_RESIZE && !m_szExpressResizeFolder.empty()) {
    // The folder into which the resize batch of the current run wrote its images.
    folder = m_szExpressResizeFolder;
  } else if (m_iRunType != RUN_EVAL_IMAGES && !m_vecImages.empty()) {
    // The step's output folder, where the run saved the images.
    folder = m_vecImages.front()->GetOutputDir();
  }
  m_szExpressResizeFolder.clear();
  if (!completed && !folder.empty()) {
    // A step that stopped before its first image leaves no empty folder of its own behind.
    if (HasOutputDirMarker(folder) && RemoveIfOnlyMarker(folder)) {
      AddStatus(("Removed the empty output folder '" + folder + "'.").c_str(), true);
    }
    folder.clear();
  }
  if (folder.empty()) {
    express->PostMessage(MSG_LOAD_OUTPUT_DIR, 0, 0);
  } else {
    express->PostMessage(MSG_LOAD_OUTPUT_DIR, 1, MessagePayload::Text(folder));
  }
}
