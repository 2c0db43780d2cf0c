// The controller's side of the image evaluation.
#include "controller/processing/eval_images_host.h"

#include <cstdint>

#include "astrometry/star_catalog.h"
#include "controller/app_core.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/status_log.h"
#include "image/img_data.h"
#include "photometry/create_observation.h"
#include "platform/main_thread.h"
#include "processing/eval_image_result.h"

namespace {

// The same text serves the log, the recorded failure reason and the message box, so all of them
// read alike.
constexpr const char* kNotPlateSolvedText = "The first image must be plate solved";
// First argument of MSG_EVAL_IMAGES_DONE: it tells the handler whether the evaluation has just
// begun (second argument 0) or a result record is attached.
constexpr int64_t kEvalDoneStarted = 0;
constexpr int64_t kEvalDoneResult = 1;

}  // namespace

std::vector<CImgData*> AppCoreEvalImagesHost::GetImages() const { return m_core.GetImages(); }

const StarCatalog* AppCoreEvalImagesHost::GetStarCatalog() const { return m_core.GetStarCatalog(); }

APERTURE_SETTINGS AppCoreEvalImagesHost::GetApertureSettings() const { return m_core.GetApertureSettings(); }

// The flag only satisfies the call and is dropped, so a caller cannot tell from here whether an
// observatory is defined. MeasureSkyPosition keeps it.
OBSERVATORY_INFO AppCoreEvalImagesHost::GetObservatory() const {
  bool defined = false;
  return m_core.GetObservatoryCopy(&defined);
}

SETTINGS_SKY_BKGND AppCoreEvalImagesHost::CopySkyBkgndSettings() const { return m_core.CopySkyBkgndSettings(); }

int AppCoreEvalImagesHost::GetProcessorCount() const { return m_core.GetProcessorCount(); }

bool AppCoreEvalImagesHost::IsAbortRequested() const { return m_core.IsAbortRequested(); }

void AppCoreEvalImagesHost::AddStatus(const std::string& text) { ::AddStatus(text.c_str(), true); }

void AppCoreEvalImagesHost::SetProgressText(const std::string& text) { m_core.SetProgressText(text); }

void AppCoreEvalImagesHost::SetProgressStatus(int index, int count, const std::string& text) {
  m_core.SetProgressStatus(index, count, text);
}

// Whichever way the reason is reported, the run ends the same way: the controller is reset first,
// then the run is marked failed.
void AppCoreEvalImagesHost::ReportNotPlateSolved() {
  // Nobody can answer a box in an unattended run: the reason goes to the log and the run fails.
  if (m_core.IsUnattended()) {
    ::AddStatus(kNotPlateSolvedText, true);
    m_core.SetCmdLineFailureReason(kNotPlateSolvedText);
  } else {
    MessageBox("Error", kNotPlateSolvedText, MessageBoxStyle::kCritical);
  }
  m_core.ResetAll();
  m_core.FailRun(CAppCore::RunOutcome::kFailed);
}

void AppCoreEvalImagesHost::SetProcessingFlag(bool processing) { m_core.SetProcessingFlag(processing); }

void AppCoreEvalImagesHost::ReloadStarCatalog() { m_core.PostMessage(MSG_RELOAD_CATALOG, 0, 0); }

void AppCoreEvalImagesHost::OnEvalStarted() { m_core.SendMessage(MSG_EVAL_IMAGES_DONE, kEvalDoneStarted, 0); }

// Ownership leaves the unique_ptr through release() and travels as an integer in the second
// argument, so nothing on this side frees the record afterwards. The cast goes through intptr_t
// because a pointer converts to an integer of its own width first.
void AppCoreEvalImagesHost::OnEvalResult(std::unique_ptr<EVAL_IMAGE_RESULT> result) {
  // The handler takes the record over.
  m_core.SendMessage(MSG_EVAL_IMAGES_DONE, kEvalDoneResult, static_cast<int64_t>(reinterpret_cast<intptr_t>(result.release())));
}

// Gathers the controller's current measuring settings anew on each call, then solves for the sky
// position at pixel x, y. On false, ra and dec are left untouched, so the caller must test the
// result before reading them.
bool AppCoreEvalImagesHost::MeasureSkyPosition(const CImgData& first, const uint16_t* pixels,
                                               const CatalogStarRefs& stars, double background, double x, double y,
                                               double* ra, double* dec) {
  OBSERVATION_CONTEXT context;
  context.reference = &first;
  context.catalog = m_core.GetStarCatalog();
  context.aperture = m_core.GetApertureSettings();
  context.observatory = m_core.GetObservatoryCopy(&context.observatoryDefined);
  context.sky = m_core.CopySkyBkgndSettings();
  context.centroidRadius = m_core.GetCentroidRadius();
  // The region is the whole first image, from 0, 0 over its full width and height.
  const STAR_REGION region{0, 0, first.GetWidth(), first.GetHeight()};
  ASTROMETRY_RESULT out;
  if (!ComputeAstrometryAtPosition(context, pixels, stars, background, x, y, region, &out)) return false;
  *ra = out.ra;
  *dec = out.dec;
  return true;
}

void AppCoreEvalImagesHost::SaveImages() { m_core.SaveImages(false, false); }

// The lambda captures nothing and looks up g_pAppCore when it runs, so it does not depend on this
// host still existing by then. The null test covers a controller that is already gone.
void AppCoreEvalImagesHost::EndFailedRun() {
  platform::RunOnMain([] {
    if (g_pAppCore == nullptr) return;
    g_pAppCore->ResetAll();
    g_pAppCore->FailRun(CAppCore::RunOutcome::kFailed);
  });
}
