// The checks and jobs of the attach actions.
#include "orbits/findorb_attach.h"

#include "core/message_box.h"
#include "orbits/apply_object_host.h"
#include "orbits/findorb_client.h"
#include "orbits/session_planner_dlg.h"
#include "orbits/settings_find_orb.h"

namespace {

// Checks that the chosen receiver can take an ephemeris, fills a job for it and hands the job to
// the host's queue. Both AttachEphemeris overloads share one path, the first wrapping its finished
// orbit in a callable. The switch sets the kind and, where needed, the time range, and any refusal
// returns false before the orbit is made. AttachRefused returns false itself, so that a check can
// show its box and leave in one statement.
bool AttachRefused(const char* text) {
  MessageBox("Error", text, MessageBoxStyle::kCritical);
  return false;
}

}  // namespace

bool AttachEphemeris(FindOrbAttachHost& host, EphemerisTarget target, const FINDORB_ORBIT& orbit, double tleStartJd) {
  // Capturing the orbit by reference is enough, because the other overload calls the function
  // before it returns and does not keep it.
  return AttachEphemeris(host, target, [&orbit] { return orbit; }, tleStartJd);
}

bool AttachEphemeris(FindOrbAttachHost& host, EphemerisTarget target, const std::function<FINDORB_ORBIT()>& orbit,
                     double tleStartJd) {
  auto job = std::make_unique<EPHEMERIS_JOB>();
  switch (target) {
    case EphemerisTarget::kDataset:
      if (host.ImageCount() < 1) return AttachRefused("No images in the dataset.");
      // No times are set for the dataset, nor for the viewer below: the client asks its host for
      // them when the job runs.
      job->kind = kEphemerisDataset;
      break;
    case EphemerisTarget::kSessionPlanner: {
      CSessionPlannerDlg* planner = CSessionPlannerDlg::Active();
      if (planner == nullptr) return AttachRefused("Session planner not opened.\r\nGo to Tools->Session Planner");
      int64_t start = 0, stop = 0;
      int step = 0;
      if (!planner->GetTimeRange(&start, &stop, &step)) return false;  // the planner has said why
      job->kind = kEphemerisPlanner;
      job->start = static_cast<double>(start);
      job->end = static_cast<double>(stop);
      job->step = step;
      break;
    }
    case EphemerisTarget::kImageViewer:
      if (!host.IsImageViewerOpen()) return AttachRefused("Image Viewer is not open");
      job->kind = kEphemerisViewer;
      break;
    case EphemerisTarget::kPhotometry: {
      ApplyObjectPhotometry* photometry = host.GetPhotometry();
      if (photometry == nullptr) return AttachRefused("Photometry window is not open.");
      if (photometry->CountSelectedSets() < 1) {
        return AttachRefused(
            "No photometry sets have been selected.\r\nPlease select at least one photometry set in the Photometry "
            "window.");
      }
      // The requests filled in below bring their own sites and times, so start, end and step stay
      // unset.
      job->kind = kEphemerisPhotometry;
      photometry->FillEphemerisRequests(*job);
      break;
    }
    case EphemerisTarget::kTlePropagator:
      // Tested before OpenTlePropagator, so that no window opens for a request that is refused
      // anyway.
      if (IsFindOrbLocal()) return AttachRefused("This function requires online Find_Orb\r\nNavigate to Settings->Find_Orb");
      if (!host.OpenTlePropagator()) return AttachRefused("TLE Propagator is not open");
      job->kind = kEphemerisTle;
      job->start = tleStartJd;
      // One Julian day has 1440 minutes, so steps of 144 minutes divide the range into ten
      // intervals.
      job->end = tleStartJd + 1;
      job->step = 144;
      break;
  }
  job->orbit = orbit();
  return host.QueueEphemerisJob(std::move(job));
}
