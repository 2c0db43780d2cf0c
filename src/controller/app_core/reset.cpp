// Resetting the controller after a run: the run's windows closed, the images and their compute
// context freed, the controls back to "Ready".
#include <iterator>

#include "astrometry/star_catalog.h"
#include "compute/gpu_context.h"
#include "controller/app_core.h"
#include "controller/progress_main_dlg.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "reports/obs_list_ades_dlg.h"

namespace {

// The windows that show a run's images or results, closed in this order.
constexpr const char* kRunWindows[] = {
    "WndImgViewer",        "WndKnownObjects",     "WndVariableStars",       "WndStarInfo",
    "WndEvalImages",       "WndTestTarget",       "WndTrackNavigator",      "WndTrackCombine",
    "WndTrackAstrometry",  "WndObservations",     "WndBlinkStacks",         "WndTrackerMetaData",
    "WndSnapshotViewer",   "WndObjectProfile",    "WndCompStarFinder",      "WndCompStarsActive",
    "WndAAVSOChart",       "WndStandardFields",   "WndStandardStars",       "WndGenerateTransforms",
    "WndStdMagPairs",      "WndStdCoefficients",  "WndViewPOSS",            "WndFrameValues",
    "WndGraphResidual",    "WndImgStatsReport",   "WndImgStats",            "WndPlotGraph",
    "WndVerifyTrack",      "WndEvalThresholds",   "WndDebayer",             "WndAlignImages",
    "WndDrizzle",          "WndChannelSelect",    "WndSettingsArtSatMatch", "WndFastTrackerResults",
    "WndFastTrackPos",
};

}  // namespace

void CAppCore::ResetAll() {
  if (!platform::IsMainThread()) {
    platform::RunOnMainSync([this] { ResetAll(); });
    return;
  }
  SetProgressText("Resetting...");
  m_pImageManagerDlg->StopAnimation();
  for (const char* name : kRunWindows) ShowCatalogWindow(name, false);
  if (CObsListADESDlg* ades = GetDlgObsListADES()) {
    if (!ades->GetSettings().keep_open) ShowCatalogWindow("WndObsListADES", false);
  }
  FreeImages();
  m_pStarCatalog->ClearStars();
  ClearFastTrackList();
  m_pImageManagerDlg->EnableReset(false);
  if (CProgressMainDlg* progress = GetProgressMainDlg()) {
    progress->Reset();
    progress->SetRange(0, 1);
    progress->SetStatusText("Ready");
  }
}

// Deletes every loaded image and the GpuContext.
void CAppCore::FreeImages() {
  for (CImgData* image : m_vecImages) {
    image->Reset();
    delete image;
  }
  m_vecImages.clear();
  m_trackerResult.Clear();  // the tracks belong to the images just freed
  if (m_pGpuContext) m_pGpuContext->Release();
  m_pGpuContext.reset();
}

// MSG_RESET: on the main thread (a caller elsewhere waits): closes the Express window when
// closeExpress is 1, then ResetAll.
void CAppCore::ResetAndCloseExpress(int64_t closeExpress) {
  if (!platform::IsMainThread()) {
    platform::RunOnMainSync([this, closeExpress] { ResetAndCloseExpress(closeExpress); });
    return;
  }
  if (closeExpress == 1 && FindWindow("WndExpress")) ShowCatalogWindow("WndExpress", false);
  ResetAll();
}
