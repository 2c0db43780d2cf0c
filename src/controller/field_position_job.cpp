// The field position job over the controller's store, images and settings.
#include "controller/field_position_job.h"

#include <memory>

#include "controller/app_core.h"
#include "core/user_notices.h"
#include "image/img_data.h"
#include "orbits/findorb_client.h"
#include "orbits/mpcorb.h"
#include "orbits/settings_orbital_elements.h"

bool BeginFieldPositionJob(CWnd* receiver, int32_t requestKind) {
  MPCORB* store = g_pAppCore != nullptr ? g_pAppCore->GetMPCORB() : nullptr;
  const CImgData* first = g_pAppCore != nullptr && g_pAppCore->GetImageCount() > 0 ? g_pAppCore->GetImage(0) : nullptr;
  if (store == nullptr || first == nullptr) return false;
  store->SetOwnerWnd(receiver);
  // A load that ended with no records counts as loaded: loading again would only repeat it.
  if (store->CountElements(-1) == 0 && !store->HasLoaded()) return store->BeginLoad(false);

  SETTINGS_ORBITAL_ELEMENTS settings;
  LoadOrbitalElementsSettings(settings);
  const CImgData* last = g_pAppCore->GetImage(g_pAppCore->GetImageCount() - 1);
  if (last == nullptr) last = first;
  auto job = std::make_unique<OBJ_KNOWN_JOB>();
  job->owner = receiver;
  job->field_image = first;
  job->time_rule = g_pAppCore->GetMidExposureRule();
  job->margin = settings.windowMargin;
  job->larger_comet_margin = settings.largerCometMargin != 0;
  job->settings_integer = settings.settingsInteger;
  job->request_kind = requestKind;
  job->first_time = first->GetObsTime();
  job->first_exposure = first->GetExposure();
  job->last_time = last->GetObsTime();
  job->last_exposure = last->GetExposure();
  // Without the orbit program (local, or the service with its account) the two-body places of the
  // store are the final ones.
  job->precise =
      settings.computePrecise != 0 && store->HasPrecisePositionSource() && FindOrbPrecisePositionsAvailable();
  if (settings.computePrecise != 0 && !job->precise && IsUnattended()) {
    WriteAutoRunLog("Precise positions are not available (no Find_Orb and no computation service account); using computed positions");
  }
  return store->BeginComputePositions(job);
}
