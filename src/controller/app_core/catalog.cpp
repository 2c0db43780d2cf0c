// The controller's star catalogue: the checked start of a load, the catalogue task on a worker,
// its completion, and the settings the rest of the program reads through the controller.
#include <memory>
#include <string>

#include "astrometry/catalog_bands.h"
#include "astrometry/catalog_codes.h"
#include "astrometry/catalog_zero_point.h"
#include "astrometry/star_catalog.h"
#include "automation/auto_run_dlg.h"
#include "controller/app_core.h"
#include "core/message_codes.h"
#include "core/message_dispatch.h"
#include "core/status_log.h"
#include "core/user_notices.h"
#include "image/img_data.h"
#include "platform/dispatch.h"
#include "platform/main_thread.h"
#include "reports/report_sources.h"

namespace {

constexpr size_t kProgressTitleSize = 100;

// The star-catalogue settings are loaded and their global zero point option is on.
bool HasGlobalZeroPointOption(const CAppCore& core) {
  const SETTINGS_STARCATALOG* settings = core.GetStarCatalog()->GetSettings(false);
  return settings != nullptr && settings->globalZeroPoint != 0;
}

// The zero point and scatter of every loaded image from the catalogue's photometric stars, with
// status lines before and after (catalogue task's thread).
void ComputeZeroPoints(CAppCore& core) {
  AddStatus0("Computing Zero Points...", false);
  for (CImgData* image : core.GetImages()) {
    if (image == nullptr || image->GetPixels() == nullptr) continue;
    const int band = core.GetStarCatalog()->GetImageCatalogBandCode(image->GetCatalogBand());
    double zeroPoint = 0, scatter = 0;
    std::string error;
    // An image whose zero point cannot be measured keeps the one it had.
    if (ComputeCatalogZeroPoint(image, core.GetStarCatalog(), band, core.GetCentroidRadius(), &zeroPoint, &scatter,
                                &error)) {
      image->SetZeroPoint(zeroPoint, scatter);
    }
  }
  AddStatus0("Zero Points Computed OK", false);
}

}  // namespace

void CAppCore::CreateStarCatalog() {
  m_pStarCatalog = std::make_unique<StarCatalog>(this);
  // Progress is posted, never sent: the catalogue task must not wait for the main thread, which
  // may itself be waiting for the task.
  m_pStarCatalog->SetProgressHook([this](int kind, int value, const std::string& title) {
    if (kind == kCatalogProgressTitle) {
      // The title travels as a 100-byte text that the handler takes over (freed if dropped).
      std::string text = title.substr(0, kProgressTitleSize - 1);
      text.resize(kProgressTitleSize - 1, '\0');
      DispatchMessage(MessageEnvelope::WithLParam(MSG_PROGRESS_GENERIC, kind, MessagePayload::Text(text)),
                      MessageDelivery::kPost, {}, [this](int c, int64_t w, int64_t l) { HandleMessage(c, w, l); });
    } else {
      PostMessage(MSG_PROGRESS_GENERIC, kind, value);
    }
  });
  m_pStarCatalog->SetAbortHook([this] { return IsAbortRequested(); });
  m_pStarCatalog->SetControllerLoadHook([this] { return LoadStarCatalog(false); });
  m_pStarCatalog->SetVizierHooks([this](bool show) { ShowProgressVizier(show); },
                                 [this](const std::string& text) { SetVizierProgressText(text); });
}

// The star catalogue for the loaded images: refused with a notice when no image is loaded, the
// first is missing or has no plate solution, the star-catalogue settings cannot be read or the
// controller is busy. Otherwise the load runs on a worker (wait: the caller waits for it; on
// the main thread it runs at once) and ends in FinishCatalogLoad.
bool CAppCore::LoadStarCatalog(bool wait) {
  const char* refusal = nullptr;
  // Read aside: the manager's settings change only once no run is busy.
  SETTINGS_STARCATALOG fresh;
  if (m_vecImages.empty()) {
    refusal = "No images have been processed";
  } else if (m_vecImages.front() == nullptr) {
    refusal = "Invalid first image";
  } else if (!m_vecImages.front()->HasWCS()) {
    refusal = "First image must have World Coordinate System (WCS) information in the FITS header";
  } else if (!ReadStarCatalogSettings(&fresh)) {
    refusal = "Unable to load star catalog settings\r\nPlease go to Settings->Star Catalog";
  } else if (IsBusy()) {
    refusal = "Processing in progress -- star catalog not (re)loaded";
  }
  if (refusal != nullptr) {
    ShowInfoMessage(refusal);
    return false;
  }
  m_pStarCatalog->SetSettings(fresh);
  m_bLoadingCatalog = true;
  auto task = [this] {
    StarCatalog& catalog = *m_pStarCatalog;
    const bool loaded = catalog.LoadCatalog();
    // Local and online loads both end here: a failed or cancelled download ends with false.
    const bool ok = loaded && catalog.ReduceStars();
    FinishCatalogLoad(ok);
  };
  if (wait && platform::IsMainThread()) {
    task();
  } else if (wait) {
    platform::DispatchGroup group;
    group.Async(task);
    group.Wait();
  } else {
    platform::DispatchAsync(task);
  }
  return true;
}

// The end of every catalogue load: the zero points when the global option is on, then clears the
// loading, pause and abort flags and posts MSG_CATALOG_LOADED, and MSG_STEP_DONE step 3 to a
// command-line auto-run, with the result.
void CAppCore::FinishCatalogLoad(bool ok) {
  if (HasGlobalZeroPointOption(*this)) ComputeZeroPoints(*this);
  m_bLoadingCatalog = false;
  m_bPaused = false;
  m_bAbortRequested = false;
  // The status line goes back to "Ready" where the message is handled: the task must not wait
  // for the main thread, which may be waiting for it.
  PostMessage(MSG_CATALOG_LOADED, 0, ok ? 1 : 0);
  if (m_pAutoRunDlg && m_pAutoRunDlg->IsCmdLineRun()) m_pAutoRunDlg->PostMessage(MSG_STEP_DONE, 3, ok ? 1 : 0);
}

// Whether saving keeps the plate-solution keywords: the star-catalogue settings are loaded and
// their option to invalidate the plate solution is off.
bool CAppCore::KeepsPlateSolution() const {
  const SETTINGS_STARCATALOG* settings = m_pStarCatalog->GetSettings(false);
  return settings != nullptr && settings->invalidatePlateSolutionOff != 0;
}

// Whether plate solutions of a lower order than 3 are taken from image headers: the
// star-catalogue settings' flag, false while those settings are not loaded.
bool CAppCore::AreLowerOrderSolutionsAccepted() const {
  const SETTINGS_STARCATALOG* settings = m_pStarCatalog->GetSettings(false);
  return settings != nullptr && settings->thirdOrderFitOff != 0;
}

// What reports use of the star-catalogue settings; false while they are not loaded.
bool CAppCore::FillReportCatalogSettings(REPORT_CATALOG_SETTINGS& out) const {
  const SETTINGS_STARCATALOG* settings = m_pStarCatalog->GetSettings(false);
  if (settings == nullptr) return false;
  out.catalogCode = GetCatalogCode(*settings);
  out.defaultCodes.catalogCode = static_cast<int16_t>(out.catalogCode);
  out.defaultCodes.bandCode = static_cast<int16_t>(m_pStarCatalog->GetImageCatalogBandCode(-1));
  out.defaultCodes.filterBandCode = static_cast<int16_t>(m_pStarCatalog->GetImageFilterBandCode(-1));
  out.currentCatalogName = m_pStarCatalog->GetCurrentCatalogName(CATALOG_TEXT_MPC1992);
  return true;
}
