// The controller's side of orbit fits: a finished fit goes to a new result window.
#include "controller/app_core.h"
#include "core/message_payload.h"
#include "core/status_log.h"
#include "core/window_host.h"
#include "orbits/findorb_client.h"
#include "orbits/findorb_requests.h"
#include "orbits/findorb_result_receiver.h"
#include "orbits/findorb_work_folder.h"
#include "orbits/obs_codes.h"

void CAppCore::OnFindOrbResult(int64_t jobParam) {
  std::unique_ptr<ORBIT_FIT_JOB> job = TakeMessageObject<ORBIT_FIT_JOB>(jobParam);
  if (!job || job->resultWindow != 1) return;  // the requesting window loads the result itself
  ShowFindOrbResult(std::move(job));
}

void CAppCore::ShowFindOrbResult(std::unique_ptr<ORBIT_FIT_JOB> job) {
  WindowControllerLink* wnd = m_pWindowHost ? m_pWindowHost->AddUnregisteredWindow("WndFindOrbOnlineResult") : nullptr;
  auto* receiver = dynamic_cast<FindOrbResultReceiver*>(wnd);
  if (receiver == nullptr) return;  // no window layer: the job is freed here
  receiver->LoadFit(std::move(job), GetWorkFolderPath() + "/" + kFindOrbResultFile, GetObsCodesReadPath());
}
