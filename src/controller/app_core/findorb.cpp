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

namespace {

// Opens a new orbit-fit result window on the job's answer.
void ShowFindOrbResult(CAppCore& core, std::unique_ptr<ORBIT_FIT_JOB> job) {
  WindowHost* host = core.GetWindowHost();
  WindowControllerLink* wnd = host ? host->AddUnregisteredWindow("WndFindOrbOnlineResult") : nullptr;
  auto* receiver = dynamic_cast<FindOrbResultReceiver*>(wnd);
  if (receiver == nullptr) return;  // no window layer: the job is freed here
  receiver->LoadFit(std::move(job), GetWorkFolderPath() + "/" + kFindOrbResultFile, GetObsCodesReadPath());
}

}  // namespace

// MSG_FINDORB_RESULT: takes the finished orbit fit over and shows it in a new result window.
void CAppCore::OnFindOrbResult(int64_t jobParam) {
  std::unique_ptr<ORBIT_FIT_JOB> job = TakeMessageObject<ORBIT_FIT_JOB>(jobParam);
  if (!job || job->resultWindow != 1) return;  // the requesting window loads the result itself
  ShowFindOrbResult(*this, std::move(job));
}
