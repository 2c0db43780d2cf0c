// The orbit computation client's host over the controller.
#include "controller/orbits/findorb_client_host.h"

#include <cstring>
#include <vector>

#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "core/message_codes.h"
#include "core/mid_exposure.h"
#include "core/status_log.h"
#include "core/time_utils.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "lightcurve/photometry_dlg.h"
#include "orbits/findorb_client.h"
#include "orbits/findorb_view_elements_dlg.h"
#include "orbits/session_planner_dlg.h"
#include "platform/main_thread.h"
#include "reports/obs_file_reader.h"
#include "review/fast_tracker_results_dlg.h"
#include "satellites/tle_propagator_dlg.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/obs_overlay.h"

// Links the orbit client, whose work runs on worker threads, to images and windows of the main
// thread. Inputs such as times, planner rows and a custom site are collected first; results return
// through NotifyEphemerisReady and DeliverOrbitFit. Window data is read with RunOnMainSync, which
// must finish before the local result is returned, while most notifications use RunOnMain and
// capture nothing. AppFindOrbClient holds the one client that the attach actions also queue their
// jobs on.
std::vector<double> AppCoreFindOrbHost::ImageMidTimes() {
  std::vector<double> times;
  if (g_pAppCore == nullptr) return times;
  // Before the images are loaded (an unattended run's target orbit), the image list's entries.
  if (g_pAppCore->GetImageCount() == 0 && g_pAppCore->GetImageManagerDlg() != nullptr) {
    return g_pAppCore->GetImageManagerDlg()->GetEntryMidExposureTimes();
  }
  const MID_EXPOSURE_RULE rule = g_pAppCore->GetMidExposureRule();
  for (int i = 0; i < g_pAppCore->GetImageCount(); ++i) {
    const CImgData* image = g_pAppCore->GetImage(i);
    // A missing image still adds an entry, built from time 0 and exposure 0, so that times[i]
    // keeps belonging to image i.
    double t = image ? image->GetObsTime() : 0;
    ToMidExposure(&t, rule, image ? image->GetExposure() : 0);
    times.push_back(t);
  }
  return times;
}

// Only the first and last images go into the list; with one image both pointers are the same, and
// with none both are null. The output is the front entry and is written only on success.
bool AppCoreFindOrbHost::DatasetMidTimeJD(double* jd) {
  const int count = g_pAppCore != nullptr ? g_pAppCore->GetImageCount() : 0;
  const CImgData* first = count > 0 ? g_pAppCore->GetImage(0) : nullptr;
  const CImgData* last = count > 0 ? g_pAppCore->GetImage(count - 1) : nullptr;
  std::vector<double> list;
  const MID_EXPOSURE_RULE rule = g_pAppCore != nullptr ? g_pAppCore->GetMidExposureRule() : MID_EXPOSURE_RULE{};
  if (!BuildDatasetMidTimeList(first, last, rule, list)) return false;
  *jd = list.front();
  return true;
}

std::optional<std::vector<double>> AppCoreFindOrbHost::PlannerRowJDs() {
  // The planner belongs to the main thread; the job runs on a worker.
  std::optional<std::vector<double>> jds;
  platform::RunOnMainSync([&jds] {
    const CSessionPlannerDlg* planner = CSessionPlannerDlg::Active();
    if (planner == nullptr || !planner->IsTimeListMode()) return;
    // Sets an engaged but empty list before filling it. The caller can thus tell a planner in
    // time-list mode without rows from no such planner, which stays nullopt.
    jds.emplace();
    planner->GetRowJDs(&*jds);
  });
  return jds;
}

std::optional<FindOrbObserverSite> AppCoreFindOrbHost::FastTrackerSite() {
  // The results window belongs to the main thread; requests run on workers.
  std::optional<FindOrbObserverSite> site;
  platform::RunOnMainSync([&site] {
    auto* results = g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CFastTrackerResultsDlg>("WndFastTrackerResults") : nullptr;
    // Filled separately and copied to site only on success, so values from a failed call don't
    // leave this function.
    FindOrbObserverSite custom;
    if (results != nullptr && results->GetCustomSite(&custom.latitude, &custom.longitude, &custom.height)) site = custom;
  });
  return site;
}

// Uses only the first parsed line. The designation is cut at the first zero byte or at the full
// field size, since a completely filled field need not end in a zero. Both outputs stay untouched
// when the file can't be read or has no observations.
bool AppCoreFindOrbHost::FirstObservation(const std::string& path, std::string* designation, double* jd) {
  ObsFileLineList list;
  if (!ReadObservationFile(path, list) || list.empty()) return false;
  const OBS_FILE_LINE& first = *list.front();
  *designation = std::string(first.designationField, strnlen(first.designationField, sizeof(first.designationField)));
  CalendarToJD(first.year, first.month, first.day, first.hour, first.minute, jd, first.second);
  return true;
}

// Routes the message by the kind of the ephemeris; a kind that matches no branch is ignored. Kind
// 100 is posted straight from the calling thread, while the others first move to the main thread,
// where their window is looked up. A window closed in between is therefore seen as closed.
void AppCoreFindOrbHost::NotifyEphemerisReady(int kind) {
  if (kind == 100 && g_pAppCore != nullptr) {
    PostMessage(g_pAppCore->GetImageManagerDlg(), MSG_EPHEMERIS_READY, 0, 0);
  }
  if (kind == 102) {
    platform::RunOnMain([] {
      if (CImgViewerDlg* viewer = AppImgViewerDlg()) viewer->HandleMessage(MSG_EPHEMERIS_READY, 0, 0);
    });
  }
  if (kind == kEphemerisTle) {
    // The propagator's window belongs to the main thread; the client runs on a worker.
    platform::RunOnMain([] {
      if (g_pAppCore == nullptr) return;
      PostMessage(g_pAppCore->WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator"), MSG_EPHEMERIS_READY, 0, 0);
    });
  }
  if (kind == kEphemerisPhotometry) {
    // The sets belong to the main thread; nothing while the photometry window is closed.
    platform::RunOnMain([] {
      if (g_pAppCore == nullptr) return;
      PostMessage(g_pAppCore->GetDlgPhotometry(), MSG_EPHEMERIS_READY, 0, 0);
    });
  }
  if (kind == 101) {
    platform::RunOnMain([] {
      if (CSessionPlannerDlg* planner = CSessionPlannerDlg::Active()) {
        planner->HandleMessage(MSG_EPHEMERIS_READY, 0, 0);
      }
    });
  }
}

// Takes ownership of the job. One with a live receiver travels inside the message, which keeps it
// owned until delivery.
void AppCoreFindOrbHost::DeliverOrbitFit(std::unique_ptr<ORBIT_FIT_JOB> job) {
  // Copied out of the job because the job is moved into the payload below, while the handle is
  // still needed for delivery.
  const WndHandle receiver = job->window;
  if (receiver.Get() != nullptr) {
    // Dropped with its job when the window has closed meanwhile.
    receiver.Deliver(MessageEnvelope::WithLParam(MSG_FINDORB_RESULT, 400, MessagePayload::Object(std::move(job))),
                     MessageDelivery::kPost);
    return;
  }
  if (g_pAppCore != nullptr) {
    // release() gives up ownership: the job now travels as a plain integer, and the handler of
    // this message has to turn it back into a pointer and free it. Without a core the job is freed
    // on return instead.
    g_pAppCore->PostMessage(MSG_FINDORB_RESULT, 400, static_cast<int64_t>(reinterpret_cast<intptr_t>(job.release())));
  }
}

// Both objects are created on the first call. The host is declared before the client that refers
// to it, so it is built earlier and destroyed later; swapping them would break that.
FindOrbClient& AppFindOrbClient() {
  static AppCoreFindOrbHost host;
  static FindOrbClient client(host, FindOrbServiceEnv{});
  return client;
}

int AppCoreFindOrbAttachHost::ImageCount() { return g_pAppCore != nullptr ? g_pAppCore->GetImageCount() : 0; }

bool AppCoreFindOrbAttachHost::IsImageViewerOpen() {
  return g_pAppCore != nullptr && g_pAppCore->FindWindow("WndImgViewer") != nullptr;
}

ApplyObjectPhotometry* AppCoreFindOrbAttachHost::GetPhotometry() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgPhotometry() : nullptr;
}

// The result comes from looking the window up after the show request, so true means that it is
// really there to receive an ephemeris.
bool AppCoreFindOrbAttachHost::OpenTlePropagator() {
  if (g_pAppCore == nullptr) return false;
  g_pAppCore->ShowBuiltWindowWhenMissing("WndTLEPropagator");
  return g_pAppCore->WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator") != nullptr;
}

bool AppCoreFindOrbAttachHost::QueueEphemerisJob(std::unique_ptr<EPHEMERIS_JOB> job) {
  return AppFindOrbClient().QueueEphemerisJob(std::move(job));
}

// Shares the client with the ephemeris jobs; ownership of the job passes with the call.
bool AppCoreFindOrbAttachHost::QueueOrbitFitJob(std::unique_ptr<ORBIT_FIT_JOB> job) {
  return AppFindOrbClient().QueueOrbitFitJob(std::move(job));
}

// The window has to be shown before the lookup, or a closed view would give null and the record
// would not appear.
void AppCoreFindOrbAttachHost::ViewElements(const SETTINGS_FINDORB_VIEW_ELEMENTS& record) {
  if (g_pAppCore == nullptr) return;
  g_pAppCore->ShowCatalogWindow("WndFindOrbViewElements", true);
  if (auto* view = g_pAppCore->WindowLogic<CFindOrbViewElementsDlg>("WndFindOrbViewElements")) view->ShowRecord(record);
}

bool AppCoreFindOrbAttachHost::IsUnattended() { return g_pAppCore != nullptr && g_pAppCore->IsUnattended(); }

void AppCoreFindOrbAttachHost::OrbitFitLoaded(const FINDORB_ORBIT& orbit) { TakeAutoRunTargetOrbit(orbit); }
