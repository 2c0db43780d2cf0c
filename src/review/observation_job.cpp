// The observation job: cutting the image set into parts, measuring each part's observation and
// running the whole job in place or on a global queue.
#include "review/observation_job.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "astrometry/catalog_bands.h"
#include "astrometry/star_catalog.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/sexagesimal.h"
#include "core/user_notices.h"
#include "image/img_data.h"
#include "platform/dispatch.h"
#include "reports/observation_catalog_codes.h"
#include "review/observation_measure.h"
#include "review/observation_stamps.h"
#include "review/settings_verify_track_obs.h"
#include "review/track_motion.h"
#include "review/track_refinement.h"
#include "review/verify_track_dlg.h"
#include "review/verify_track_host.h"
#include "tracking/star_cleaned_pixels.h"
#include "tracking/track_stamp_set.h"

namespace {

constexpr double kNoRate = 1e9;
// The compute layer that receives a part's motion stack before it is copied into the job.
constexpr int32_t kObservationStackLayer = 21;
// Stack kind along the motion, median method.
constexpr int kStackAlongMotion = 1;
constexpr int kStackMethodMedian = 3;

void CopyName(char* out, const char* text) { VerifyTrack::CopyBoundedText(out, kObsJobNameSize, text); }

void CopyEntryText(char* out, const char* text) { VerifyTrack::CopyBoundedText(out, kObsTextSize, text); }

std::unique_ptr<OBSERVATION_JOB> NewObservationJob(VerifyTrackHost& host, CImgData* image, int mode,
                                                   bool keepStacks) {
  std::vector<CImgData*> images = host.GetImages();
  CImgData* reference = image != nullptr ? image : (images.empty() ? nullptr : images.front());
  if (reference == nullptr) return nullptr;
  auto job = std::make_unique<OBSERVATION_JOB>();
  job->images = std::move(images);
  job->catalog = host.GetStarCatalog();
  job->activeCompStars = host.GetActiveCompStars();
  job->reference = reference;
  reference->GetSize(&job->width, &job->height);
  job->imageBytes = static_cast<size_t>(job->width) * static_cast<size_t>(job->height) * 2;
  job->imageCount = static_cast<int>(job->images.size());
  job->mask.assign(static_cast<size_t>(std::max(job->imageCount, 0)), 0);
  job->mode = static_cast<uint8_t>(mode);
  job->aperture = host.GetApertureSettings();
  InitSkyBkgndSettings(&job->sky);
  if (keepStacks) {
    job->stack1.assign(job->imageBytes / 2, 0);
    job->stack2.assign(job->imageBytes / 2, 0);
  }
  return job;
}

// The rates the track's stacks and predictions follow: the job's track copy, whose search motion
// the run has refined where it could.
void SearchRates(const OBSERVATION_JOB& job, double rates[4]) {
  rates[0] = rates[1] = rates[2] = rates[3] = kNoRate;
  if (!job.track) return;
  rates[0] = job.track->xRateStart;
  rates[1] = job.track->yRateStart;
  rates[2] = job.track->xRateEnd;
  rates[3] = job.track->yRateEnd;
}

// The predicted pixel position of the object in the current part: the track's, else the first
// image's ephemeris position. False when there is neither.
bool PredictedPosition(const OBSERVATION_JOB& job, double* x, double* y) {
  if (job.track) {
    TrackPositionInImage(*job.track, *job.reference, *job.firstImage, job.firstIndex, job.lastIndex, job.imageCount,
                         x, y);
    return true;
  }
  return job.firstImage->GetEphemerisXY(x, y);
}

// The motion stack of the current part, copied into the job's first stack buffer.
const uint16_t* PartMotionStack(OBSERVATION_JOB& job) {
  int32_t code = 0;
  GetStackKernelId(&code, kStackAlongMotion, kStackMethodMedian);
  double r[4];
  SearchRates(job, r);
  const uint16_t* stack =
      job.reference->CombineFrames(code, job.mask.data(), -1, -1, -1, r[0], r[1], r[2], r[3], kObservationStackLayer);
  if (stack == nullptr) return nullptr;
  job.stack1.assign(stack, stack + job.imageBytes / 2);
  return job.stack1.data();
}

// The single image of the current part, star-cleaned into the job's buffer.
const uint16_t* CleanedPartFrame(OBSERVATION_JOB& job) {
  const uint16_t* median = VerifyTrack::StarCleanedMedianOf(job);
  const uint16_t* frame = job.firstImage->GetPixels();
  if (median == nullptr || frame == nullptr) return nullptr;
  job.cleanedFrame = StarCleanedFrame(frame, median, job.imageBytes / 2, VerifyTrack::StarCleanedPedestalOf(job));
  return job.cleanedFrame.data();
}

// The pixels measured for a part: the single image (star-cleaned when the job asks); for
// several images the motion stack when the job keeps stacks for the highest accuracy or has no
// track to make stamps from, else the median stack of the set.
const uint16_t* PartPixels(OBSERVATION_JOB& job, int marked) {
  if (marked == 1 && job.starCleaned) return CleanedPartFrame(job);
  if (marked == 1) return job.firstImage->GetPixels();
  const bool keep = !job.stack1.empty() && job.photometryMethod == kPhotometryHighestAccuracy;
  if (keep || !job.track) return PartMotionStack(job);
  return job.reference->GetMedianStack();
}

// Start position and aperture result of a part of several images from stamps along the motion.
int MeasureOnStamps(OBSERVATION_JOB& job, TRACK_OBS_INPUTS* in, APERTURE_RESULT* aperture) {
  if (!VerifyTrack::MeasureStampPosition(job, &in->x, &in->y)) return kCreateObsOutside;
  if (!VerifyTrack::MeasureStampPhotometry(job, aperture)) return kCreateObsOutside;
  in->precomputed = aperture;
  return kCreateObsOk;
}

void FillObservation(const OBSERVATION_JOB& job, const TRACK_OBS_MEASUREMENT& m, OBSERVATION_ENTRY* e) {
  std::memset(e, 0, sizeof *e);
  CopyEntryText(e->permID, job.permID);
  CopyEntryText(e->provID, job.provID);
  CopyEntryText(e->trkSub, job.trkSub);
  if (job.track) {
    const IMG_TRACK& t = *job.track;
    const bool refined = t.measured != 0;
    e->motionX0 = refined ? t.measuredRates[0] : t.xRateStart;
    e->motionY0 = refined ? t.measuredRates[1] : t.yRateStart;
    e->motionX1 = refined ? t.measuredRates[2] : t.xRateEnd;
    e->motionY1 = refined ? t.measuredRates[3] : t.yRateEnd;
  }
  e->ra = m.ra;
  e->dec = m.dec;
  char text[kRADecTextSize];
  FormatRADec(text, true, false, false, false, m.ra);
  CopyEntryText(e->raText, text);
  FormatRADec(text, false, false, false, false, m.dec);
  CopyEntryText(e->decText, text);
  e->rmsRA = m.rmsRA;
  e->rmsDec = m.rmsDec;
  e->rmsFit = m.rmsFit;
  e->astrometryCount = m.referenceStars;
  e->x = m.x;
  e->y = m.y;
  e->frameFirst = job.firstIndex;
  e->frameLast = job.lastIndex;
  e->exposureFirst = job.firstImage->GetExposure();
  e->exposureLast = job.lastImage->GetExposure();
  e->timeFirst = job.firstImage->GetObsTime();
  e->timeLast = job.lastImage->GetObsTime();
  e->mag = m.mag;
  e->rmsMag = m.rmsMag;
  e->flux = m.aperture.flux;
  e->snr = m.aperture.snr;
  e->pixelScale = job.reference->GetPixelScale();
  double fwhm = 0;
  if (job.reference->GetHeader() != nullptr && job.reference->GetHeader()->GetDouble("T_FWHM", &fwhm)) e->fwhm = fwhm;
  e->photAp = e->pixelScale * (job.aperture.radius1[0] + 0.5);
  SetObservationCatalogCodes(*e, *job.firstImage, job.catalog);
  e->flags = OBS_FLAG_MAG_FROM_PHOTOMETRY;
  // Without catalogue stars the magnitude is instrumental at best: keep the reports from printing
  // it as a magnitude of the catalogue's band.
  if (!m.magnitudeKnown) e->flags |= OBS_FLAG_NEVER_REPORT_MAG;
  e->known = job.known;
}

// Measures the observation of the job's current index into *out; false, after an info message,
// on failure.
bool MeasureCurrentObservation(OBSERVATION_JOB& job, ObservationPtr* out) {
  if (job.reference == nullptr) return false;
  // A Z.A.Z.O. track's observation is one of its hits, in the hit's own image.
  const FAST_TRACK* fast = job.fastTrack ? &*job.fastTrack : nullptr;
  const int hit = fast != nullptr && fast->hitCount > 0 ? job.currentIndex % std::min(fast->hitCount, kFastTrackMaxHits) : 0;
  if (fast != nullptr) {
    job.firstIndex = job.lastIndex = fast->hitCount > 0 ? fast->hitImage[hit] : -1;
  } else {
    GetPartitionRange(job.imageCount, job.currentIndex, job.numObservations, &job.firstIndex, &job.lastIndex);
  }
  std::fill(job.mask.begin(), job.mask.end(), 0);
  int marked = 0;
  for (int k = job.firstIndex; k <= job.lastIndex && k < static_cast<int>(job.mask.size()); ++k) {
    job.mask[static_cast<size_t>(k)] = 1;
    ++marked;
  }
  job.firstImage = job.Image(job.firstIndex);
  job.lastImage = job.Image(job.lastIndex);
  TRACK_OBS_INPUTS in;
  in.reference = job.reference;
  in.firstIndex = job.firstIndex;
  in.firstImage = job.firstImage;
  in.catalog = job.catalog;
  if (!job.activeCompStars.empty()) in.activeCompStars = &job.activeCompStars;
  in.centroidRadius = job.centroidRadius;
  in.aperture = job.aperture;
  in.observatory = job.observatory;
  in.sky = job.sky;
  int code = kCreateObsOk;
  double px = 0, py = 0;
  if (marked < 1 || job.firstImage == nullptr || job.lastImage == nullptr) {
    code = kCreateObsNoImage;
  } else if (fast != nullptr) {
    px = fast->hitX[hit];
    py = fast->hitY[hit];
    in.pixels = PartPixels(job, marked);
    if (in.pixels == nullptr) code = kCreateObsNoImage;
  } else if (!PredictedPosition(job, &px, &py)) {
    code = kCreateObsNoCentroid;
  } else {
    in.pixels = PartPixels(job, marked);
    if (in.pixels == nullptr) code = kCreateObsNoImage;
    // The catalogue stars are measured where they still are: in the image itself.
    if (marked == 1 && job.starCleaned) in.fieldPixels = job.firstImage->GetPixels();
  }
  TRACK_OBS_MEASUREMENT m;
  if (code == kCreateObsOk) {
    APERTURE_RESULT stampAperture{};
    if (marked > 1 && job.track) {
      code = MeasureOnStamps(job, &in, &stampAperture);
    } else {
      if (job.track) VerifyTrack::TrackTrailVector(*job.track, job.reference->GetExposure(), &in.trailX, &in.trailY);
      if (fast != nullptr) {
        // The streak the hit's object drew during its image's exposure.
        in.trailX = fast->motionX * job.firstImage->GetExposure();
        in.trailY = fast->motionY * job.firstImage->GetExposure();
      }
      MeasureTrailNear(in.pixels, job.width, job.height, px, py, in.trailX, in.trailY, &in.x, &in.y);
    }
    if (code == kCreateObsOk) code = MeasureTrackObservation(in, &m);
  }
  if (code != kCreateObsOk) {
    ShowInfoMessage(ObservationMeasureErrorText(code));
    return false;
  }
  out->reset(new OBSERVATION_ENTRY);
  FillObservation(job, m, out->get());
  return true;
}

}  // namespace

namespace VerifyTrack {

void CopyBoundedText(char* out, size_t size, const char* text) {
  std::memset(out, 0, size);
  if (text == nullptr || size == 0) return;
  std::memcpy(out, text, strnlen(text, size - 1));
}

bool AddObservation(OBSERVATION_JOB& job) {
  ObservationPtr entry;
  if (!MeasureCurrentObservation(job, &entry)) return false;
  job.observations.push_back(std::move(entry));
  return true;
}

bool RemeasureStarCleaned(OBSERVATION_JOB& job, const OBSERVATION_ENTRY& entry, ObservationPtr* out) {
  // The part of the set the entry was measured on: the first partition with its frame range.
  int part = -1, nParts = 0;
  for (int n = 1; n <= job.imageCount && part < 0; ++n) {
    for (int p = 0; p < n; ++p) {
      int first = 0, last = -1;
      GetPartitionRange(job.imageCount, p, n, &first, &last);
      if (first == entry.frameFirst && last == entry.frameLast) {
        part = p;
        nParts = n;
        break;
      }
      if (first > entry.frameFirst) break;
    }
  }
  if (part < 0) return false;
  const int savedIndex = job.currentIndex, savedCount = job.numObservations;
  job.currentIndex = part;
  job.numObservations = nParts;
  job.starCleaned = true;
  const bool ok = MeasureCurrentObservation(job, out);
  if (ok) {
    // The job's names are those of its latest run; the entry keeps its own tracklet's.
    std::memcpy((*out)->permID, entry.permID, sizeof entry.permID);
    std::memcpy((*out)->provID, entry.provID, sizeof entry.provID);
    std::memcpy((*out)->trkSub, entry.trkSub, sizeof entry.trkSub);
    (*out)->known = entry.known;
  }
  job.starCleaned = false;
  job.cleanedFrame.clear();
  job.currentIndex = savedIndex;
  job.numObservations = savedCount;
  return ok;
}

bool RunObservationJob(OBSERVATION_JOB& job) {
  ObservationJobControl* control = job.control.get();
  job.stampNormalisation = -1;
  job.moverFree = MoverFreePixels{};
  // The search grid's motion is only as fine as its steps: the stamps follow the refined one.
  RefineTrackMotion(job);
  bool ok = true;
  for (int i = 0; i < job.numObservations; ++i) {
    if (control != nullptr && job.hasNotify) {
      control->progress = i * 100 / job.numObservations;
      if (control->onProgress) control->onProgress(control->progress.load());
    }
    if (control != nullptr && control->cancel.load()) break;
    job.currentIndex = i;
    if (!AddObservation(job)) {
      ShowInfoMessage("VerifyTrack::AddObservation(...) failed");
      ok = false;
      break;
    }
  }
  if (control != nullptr && job.hasNotify) control->progress = 0;
  return ok;
}

OBSERVATION_JOB* CreateObservations(VerifyTrackHost& host, CVerifyTrackDlg* owner, OBSERVATION_JOB* job,
                                    CImgData* image, const IMG_TRACK* track, int numObservations,
                                    const char* permID, const char* provID, const char* trkSub, bool known,
                                    CWnd* notify, int mode, bool keepStacks) {
  return CreateObservations(host, owner, job, image, track, nullptr, numObservations, permID, provID, trkSub, known,
                            notify, mode, keepStacks);
}

OBSERVATION_JOB* CreateObservations(VerifyTrackHost& host, CVerifyTrackDlg* owner, OBSERVATION_JOB* job,
                                    CImgData* image, const IMG_TRACK* track, const FAST_TRACK* fastTrack,
                                    int numObservations, const char* permID, const char* provID,
                                    const char* trkSub, bool known, CWnd* notify, int mode, bool keepStacks) {
  std::shared_ptr<ObservationJobControl> control = owner != nullptr ? owner->GetJobControl() : nullptr;
  if (notify != nullptr && control != nullptr && control->busy.load()) {
    MessageBox("Error", "Already creating observations... please wait.", MessageBoxStyle::kCritical);
    return nullptr;
  }
  std::unique_ptr<OBSERVATION_JOB> made;
  if (job == nullptr) {
    made = NewObservationJob(host, image, mode, keepStacks);
    if (made == nullptr) return nullptr;
    job = made.get();
  }
  CopyName(job->permID, permID);
  CopyName(job->provID, provID);
  CopyName(job->trkSub, trkSub);
  job->known = known ? 1 : 0;
  job->centroidRadius = host.GetCentroidRadius();
  job->track.reset();
  if (track != nullptr) job->track = *track;
  job->fastTrack.reset();
  if (fastTrack != nullptr) job->fastTrack = FastTrackWithoutReferences(*fastTrack);
  job->observatory = host.GetObservatory();
  job->numObservations = numObservations;
  job->control = control != nullptr ? control : std::make_shared<ObservationJobControl>();
  if (owner != nullptr) job->photometryMethod = owner->GetSettings().photometryMethod;
  if (notify == nullptr) {
    RunObservationJob(*job);
    return made != nullptr ? made.release() : job;
  }
  job->notify = WndHandle(notify);
  job->hasNotify = true;
  job->control->cancel = false;
  job->control->busy = true;
  if (owner != nullptr) owner->SetBusy(true);
  OBSERVATION_JOB* running = made != nullptr ? made.release() : job;
  platform::DispatchAsync([running] {
    const std::shared_ptr<ObservationJobControl> shared = running->control;
    const WndHandle receiver = running->notify;
    const bool ok = RunObservationJob(*running);
    // A receiver that has closed meanwhile drops the message, and the job with it.
    receiver.Deliver(MessageEnvelope::WithWParam(MSG_TRACK_OBSERVATIONS,
                                                 MessagePayload::Object(std::unique_ptr<OBSERVATION_JOB>(running)),
                                                 ok ? 1 : 0),
                     MessageDelivery::kSend);
    shared->busy = false;
  });
  return running;
}

void FreeObservationJob(OBSERVATION_JOB* job) { delete job; }

void FreeObservationList(OBSERVATION_JOB& job) { ClearObservationList(job.observations); }

}  // namespace VerifyTrack
