// The blink list's host over the controller.
#include "controller/review/blink_stacks_host.h"

#include "automation/auto_run_dlg.h"
#include "controller/app_core.h"
#include "viewer/img_viewer_dlg.h"

CImgViewerDlg* AppCoreBlinkStacksHost::GetViewer() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CImgViewerDlg>("WndImgViewer") : nullptr;
}

// Image 0 is the reference, so the answer changes when another image takes the first place in the
// list.
CImgData* AppCoreBlinkStacksHost::GetReferenceImage() { return g_pAppCore ? g_pAppCore->GetImage(0) : nullptr; }

// An empty string means that there is no auto-run window or controller; callers must test for it
// before building a path.
std::string AppCoreBlinkStacksHost::GetRunOutputDir() {
  const CAutoRunDlg* autoRun = g_pAppCore ? g_pAppCore->GetAutoRunDlg() : nullptr;
  return autoRun != nullptr ? autoRun->GetOutputDir() : std::string();
}

bool AppCoreBlinkStacksHost::IsCmdLineReviewActive() { return g_pAppCore != nullptr && g_pAppCore->IsCmdLineReviewActive(); }
