// The position computation of the element store: every record propagated to the image set's
// mid-time, the candidates near the field selected, their results delivered to the job's owner.
#include <cmath>
#include <limits>

#include "image/wcs_solution.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/sky_motion.h"
#include "core/solar_position.h"
#include "core/time_utils.h"
#include "image/img_data.h"
#include "image/wcs_solution.h"
#include "orbits/known_object_match.h"
#include "orbits/load_progress_sink.h"
#include "orbits/mpcorb.h"
#include "orbits/object_position.h"

namespace {

// A UTC moment as the position routine takes it, with the Sun at that moment.
struct SkyMoment {
  int year = 0, month = 0, day = 0;
  double hour = 0;
  double sunDistance = 0, sunLongitude = 0;
};

SkyMoment MomentOf(const OBJ_KNOWN_JOB& job, double shift) {
  SkyMoment m;
  int hour = 0, minute = 0, second = 0;
  double fraction = 0;
  MidTimeToCalendar(job.time_rule, &m.year, &m.month, &m.day, &hour, &minute,
                    job.first_time + shift, job.last_time + shift, job.first_exposure,
                    job.last_exposure, &second, &fraction);
  m.hour = hour + minute / 60.0 + second / 3600.0;
  SunPositionSPA(m.year, m.month, m.day, &m.sunDistance, &m.sunLongitude, nullptr, m.hour, nullptr);
  return m;
}

void PositionAt(OBJ_KNOWN& record, const SkyMoment& m, double* ra, double* dec, double* mag, bool* ok) {
  ComputeObjectPosition(record, m.year, m.month, m.day, ra, dec, m.hour, m.sunDistance,
                        m.sunLongitude, mag, ok);
}

}  // namespace

bool MPCORB::BeginComputePositions(std::unique_ptr<OBJ_KNOWN_JOB>& job) {
  if (m_bComputing.exchange(true)) {
    MessageBox("Error", "Computation in progress -- please wait.", MessageBoxStyle::kCritical);
    return false;
  }
  job->results.clear();
  job->done = false;
  const WndHandle owner(job->owner);
  OBJ_KNOWN_JOB* taken = job.release();
  m_work.Async([this, taken, owner] {
    std::unique_ptr<OBJ_KNOWN_JOB> running(taken);
    {
      // Held through the completion: the receiver reads candidates that live in the store.
      std::lock_guard<std::recursive_mutex> lock(m_workMutex);
      RunInitialStage(*running);
      RunFinalStage(*running);
      ShowLoadProgress(false);
      const auto jobParam = static_cast<int64_t>(reinterpret_cast<intptr_t>(running.get()));
      owner.Deliver(MessageEnvelope::Plain(MSG_MPCORB_LOADED, jobParam, kMpcorbPositionsComputed),
                    MessageDelivery::kSend);
      running.reset();
    }
    m_bComputing = false;
  });
  return true;
}

void MPCORB::ComputeAllPositions(const OBJ_KNOWN_JOB& job) {
  const SkyMoment t0 = MomentOf(job, 0.0);
  const SkyMoment t1 = MomentOf(job, 3600.0);
  const double total = static_cast<double>(m_elements.size());
  LoadProgressPacer pacer;
  double done = 0;
  bool aborted = false;
  for (OBJ_KNOWN& record : m_elements) {
    // Records an abort leaves unreached lose their earlier positions and are no candidates.
    if (aborted || IsLoadAbortRequested()) {
      aborted = true;
      record.position_valid = 0;
      continue;
    }
    pacer.Update(done++ / total);
    double ra = 0, dec = 0, mag = 0;
    bool ok = false;
    PositionAt(record, t0, &ra, &dec, &mag, &ok);
    record.position_valid = ok ? 1 : 0;
    if (!ok) continue;
    record.ra = ra;
    record.dec = dec;
    record.mag = mag;
    record.distance = 0;
    double ra1 = 0, dec1 = 0;
    bool ok1 = false;
    PositionAt(record, t1, &ra1, &dec1, nullptr, &ok1);
    record.speed = 0;
    record.pa = kObjKnownNoPositionAngle;
    if (ok1) SpeedAndPA(&record.speed, &record.pa, ra, dec, ra1, dec1, 3600.0);
  }
}

void MPCORB::RunInitialStage(OBJ_KNOWN_JOB& job) {
  ShowLoadProgress(true);
  SetLoadProgressText("Computing initial positions...");
  SetLoadProgressPercent(0);
  ComputeAllPositions(job);

  const CImgData* image = job.field_image;
  job.candidates.clear();
  // Without an image there is no field in which a known object could stand.
  if (image != nullptr) {
    KNOWN_OBJECT_FIELD field;
    double width = 0, height = 0, diagonal = 0;
    const bool sized = image->ComputeFieldSize(&width, &height, &diagonal);
    SetKnownObjectRadii(&field, sized ? diagonal : 0.0, job.margin, job.larger_comet_margin);
    const auto centre = WcsPixelToSky(*image->GetWCS(), image->GetWidth() / 2, image->GetHeight() / 2);
    field.ra = std::fmod(centre[0] + 720.0, 360.0);
    field.dec = centre[1];
    for (OBJ_KNOWN& record : m_elements) {
      if (IsKnownObjectCandidate(record, field)) job.candidates.push_back(&record);
    }
  }

  double mid = 0;
  MidTimeOfPair(job.time_rule, &mid, job.first_time, job.last_time, job.first_exposure, job.last_exposure);
  UnixTimeToJD(&job.mid_time_jd, mid);
}

void MPCORB::RunFinalStage(OBJ_KNOWN_JOB& job) {
  if (job.precise) {
    SetLoadProgressText("Computing precise positions...");
    SetLoadProgressPercent(15);
    PrecisePositionSource precise;
    {
      std::lock_guard<std::mutex> lock(m_ownerMutex);
      precise = m_precise;
    }
    if (!precise || !precise(job)) {
      job.results.clear();
      return;
    }
  } else {
    for (const OBJ_KNOWN* candidate : job.candidates) {
      auto result = std::make_unique<OBJ_KNOWN_RESULT>(ResultFromObjKnown(*candidate));
      // A candidate taken without a computed place (a comet of high eccentricity whose position
      // could not be computed) carries no position rather than a stale one.
      if (candidate->position_valid == 0) {
        result->ra = std::numeric_limits<double>::quiet_NaN();
        result->dec = std::numeric_limits<double>::quiet_NaN();
      }
      job.results.push_back(std::move(result));
    }
  }
  job.done = true;
}
