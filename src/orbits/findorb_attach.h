// Attaching ephemerides of one orbit to their receivers, shared by the orbit-fit result window and
// the orbital-elements view: the receiver's check with its error box, then the queued job.
#pragma once

#include <functional>
#include <memory>

#include "orbits/findorb_records.h"

class ApplyObjectPhotometry;
struct EPHEMERIS_JOB;
struct ORBIT_FIT_JOB;
struct SETTINGS_FINDORB_VIEW_ELEMENTS;

// What attaching needs of the program around it. The controller implements it.
class FindOrbAttachHost {
 public:
  virtual ~FindOrbAttachHost() = default;
  virtual int ImageCount() = 0;
  virtual bool IsImageViewerOpen() = 0;
  // The open photometry window's sets; null while it is not open.
  virtual ApplyObjectPhotometry* GetPhotometry() = 0;
  // Opens the TLE propagator window; false when this program has none.
  virtual bool OpenTlePropagator() = 0;
  virtual bool QueueEphemerisJob(std::unique_ptr<EPHEMERIS_JOB> job) = 0;
  virtual bool QueueOrbitFitJob(std::unique_ptr<ORBIT_FIT_JOB> job) = 0;
  // Opens the orbital-elements view and hands it the record to show and save.
  virtual void ViewElements(const SETTINGS_FINDORB_VIEW_ELEMENTS& record) = 0;
  virtual bool IsUnattended() = 0;
  // A result window has loaded the fitted orbit; an unattended run that waits for the orbit of its
  // target observations takes it for the dataset ephemeris.
  virtual void OrbitFitLoaded(const FINDORB_ORBIT& orbit) = 0;
};

enum class EphemerisTarget { kDataset, kSessionPlanner, kImageViewer, kPhotometry, kTlePropagator };

// Checks the target (an error box when it cannot receive) and queues the job of the orbit; for the
// TLE propagator over one day from tleStartJd in steps of 144 minutes. True when queued.
bool AttachEphemeris(FindOrbAttachHost& host, EphemerisTarget target, const FINDORB_ORBIT& orbit, double tleStartJd);
// The same with the orbit made only once the target's check has passed.
bool AttachEphemeris(FindOrbAttachHost& host, EphemerisTarget target, const std::function<FINDORB_ORBIT()>& orbit,
                     double tleStartJd);
