// The controller's side of orbit fits: a finished fit goes to a new result window.
#include "controller/app_core.h"
#include "core/message_payload.h"
#include "core/status_log.h"
#include "orbits/findorb_client.h"

void CAppCore::OnFindOrbResult(int64_t jobParam) {
  std::unique_ptr<ORBIT_FIT_JOB> job = TakeMessageObject<ORBIT_FIT_JOB>(jobParam);
  if (!job || job->resultWindow != 1) return;  // the requesting window loads the result itself
  ShowFindOrbResult(std::move(job));
}

void CAppCore::ShowFindOrbResult(std::unique_ptr<ORBIT_FIT_JOB> job) {
  AddStatus0("Orbit fit of " + job->observationsPath + " received.", true);
}
