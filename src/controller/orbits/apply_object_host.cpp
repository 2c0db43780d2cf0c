// The apply-object window's host over the controller.
#include "controller/orbits/apply_object_host.h"

#include "controller/app_core.h"
#include "controller/orbits/findorb_client_host.h"
#include "lightcurve/photometry_dlg.h"
#include "orbits/findorb_client.h"

// Supplies the apply-object window with the element store and photometry from g_pAppCore, and
// passes ephemeris jobs to the shared orbit client.
MPCORB* AppCoreApplyObjectHost::GetElementStore() { return g_pAppCore != nullptr ? g_pAppCore->GetMPCORB() : nullptr; }

ApplyObjectPhotometry* AppCoreApplyObjectHost::GetPhotometry() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgPhotometry() : nullptr;
}

// The job belongs to the client from here on, so the caller must not use it after the call,
// whatever the result.
bool AppCoreApplyObjectHost::QueueEphemerisJob(std::unique_ptr<EPHEMERIS_JOB> job) {
  return AppFindOrbClient().QueueEphemerisJob(std::move(job));
}

void AppCoreApplyObjectHost::ShowExistingObservations() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow("WndExistingObservations", true);
}
