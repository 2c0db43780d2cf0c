// Stamps of an observation job: position, normalisation choice, linearity and photometry.
#include "review/observation_stamps.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "image/img_data.h"
#include "review/mover_free_pixels.h"
#include "review/observation_job.h"
#include "review/track_motion.h"
#include "review/track_refinement.h"
#include "tracking/star_cleaned_pixels.h"
#include "tracking/track_stamp_set.h"

namespace {

constexpr double kPlainContrastLimit = 9;
constexpr int kCoreHalf = 3;    // 7 x 7 core
constexpr int kBorderWidth = 2;

// A one-stamp set of the given radius for the job's images.
std::unique_ptr<TRACK_STAMP_SET> OneStampSet(const OBSERVATION_JOB& job, int radius) {
  return NewStampSet(job.imageCount, 1, radius);
}

// The stamp of one part; the source's median and spread stacks are read only for normalised ones,
// and the median for the plain stamps of a job measuring on star-cleaned pixels.
void BuildPartStamp(OBSERVATION_JOB& job, TRACK_STAMP_SET& set, int part, int nParts, bool normalised) {
  TrackStampSource source;
  if (job.starCleaned && !normalised) {
    source = StarCleanedSourceOf(*job.reference, VerifyTrack::StarCleanedPedestalOf(job));
    // The track's own light stays in the stamp: near its path the median leaves the mover out.
    if (source.starCleaned) source.median = VerifyTrack::StarCleanedMedianOf(job);
  } else {
    source = StampSourceOf(*job.reference, normalised);
  }
  BuildTrackStamp(source, *job.track, set, part, nParts, normalised, set.stamps[0]);
}

double PartMidTime(const OBSERVATION_JOB& job, int part, int nParts) {
  int first = 0, last = -1;
  GetPartitionRange(job.imageCount, part, nParts, &first, &last);
  const CImgData* a = job.Image(first);
  const CImgData* b = job.Image(std::max(first, last));
  if (a == nullptr || b == nullptr) return 0;
  return ((a->GetObsTime() + a->GetExposure() / 2) + (b->GetObsTime() + b->GetExposure() / 2)) / 2;
}

double Quantile(std::vector<uint16_t>& values, double q) {
  const size_t k = static_cast<size_t>(q * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(k), values.end());
  return values[k];
}

}  // namespace

namespace VerifyTrack {

double StampContrast(const uint16_t* pixels, int size, double cx, double cy) {
  std::vector<uint16_t> border;
  for (int j = 0; j < size; ++j) {
    for (int i = 0; i < size; ++i) {
      const bool edge = i < kBorderWidth || j < kBorderWidth || i >= size - kBorderWidth || j >= size - kBorderWidth;
      if (edge) border.push_back(pixels[static_cast<size_t>(j) * static_cast<size_t>(size) + static_cast<size_t>(i)]);
    }
  }
  if (border.empty()) return 0;
  const double q1 = Quantile(border, 0.25), q3 = Quantile(border, 0.75), median = Quantile(border, 0.5);
  const int x0 = static_cast<int>(cx), y0 = static_cast<int>(cy);
  double peak = 0;
  for (int j = std::max(0, y0 - kCoreHalf); j <= std::min(size - 1, y0 + kCoreHalf); ++j) {
    for (int i = std::max(0, x0 - kCoreHalf); i <= std::min(size - 1, x0 + kCoreHalf); ++i) {
      peak = std::max<double>(peak, pixels[static_cast<size_t>(j) * static_cast<size_t>(size) + static_cast<size_t>(i)]);
    }
  }
  return (peak - median) / std::max(1.0, q3 - q1);
}

void MeasurePartCentroid(OBSERVATION_JOB& job, int part, int nParts, bool normalised, double* x, double* y,
                         double* midTime, double* contrast) {
  std::unique_ptr<TRACK_STAMP_SET> set = OneStampSet(job, kMinStampRadius);
  BuildPartStamp(job, *set, part, nParts, normalised);
  const TRACK_STAMP& stamp = set->stamps[0];
  MeasureStampCentroid(*set, stamp, x, y);
  if (contrast != nullptr) {
    *contrast = 0;
    if (stamp.valid) {
      double cx = 0, cy = 0;
      StampCentroid(stamp.pixels.data(), set->Size(), set->Size(), &cx, &cy);
      *contrast = StampContrast(stamp.pixels.data(), set->Size(), cx, cy);
    }
  }
  *midTime = PartMidTime(job, part, nParts);
  FreeStampSet(set);
}

double MeasureLinearityDeviation(OBSERVATION_JOB& job, bool normalised, double* contrast) {
  double px[3], py[3], t[3];
  for (int part = 0; part < 3; ++part) {
    MeasurePartCentroid(job, part, 3, normalised, &px[part], &py[part], &t[part], part == 1 ? contrast : nullptr);
  }
  double early[2], late[2], d01 = 0, d12 = 0;
  VelocityBetweenSamples(0, 1, px, py, t, &early[0], &early[1], &d01);
  VelocityBetweenSamples(1, 2, px, py, t, &late[0], &late[1], &d12);
  if (std::fabs(d01) > std::fabs(d12)) {
    return std::hypot(px[1] + early[0] * d12 - px[2], py[1] + early[1] * d12 - py[2]);
  }
  return std::hypot(px[1] - late[0] * d01 - px[0], py[1] - late[1] * d01 - py[0]);
}

int ChooseStampNormalisation(OBSERVATION_JOB& job) {
  if (job.stampNormalisation >= 0) return job.stampNormalisation;
  int choice = 0;
  if (job.track && IsTrackMotionLong(*job.track, job.images)) {
    double contrast = 0;
    const double plain = MeasureLinearityDeviation(job, false, &contrast);
    const double normalised = MeasureLinearityDeviation(job, true, nullptr);
    choice = (contrast <= kPlainContrastLimit && plain > normalised) ? 1 : 0;
  }
  job.stampNormalisation = choice;
  return choice;
}

bool MeasureStampPosition(OBSERVATION_JOB& job, double* x, double* y) {
  if (!job.track) return false;
  // Star-cleaned stamps are plain ones: the median is already taken off.
  const bool normalised = !job.starCleaned && ChooseStampNormalisation(job) == 1;
  std::unique_ptr<TRACK_STAMP_SET> set = OneStampSet(job, kMinStampRadius);
  BuildPartStamp(job, *set, job.currentIndex, job.numObservations, normalised);
  const TRACK_STAMP& stamp = set->stamps[0];
  double trailX = 0, trailY = 0;
  TrackTrailVector(*job.track, job.reference->GetExposure(), &trailX, &trailY);
  if (stamp.valid && IsLongTrail(std::hypot(trailX, trailY))) {
    // A trail's peak lies anywhere along it: its whole light gives the mid-time position.
    double cx = 0, cy = 0;
    TrailCentroid(stamp.pixels.data(), set->Size(), trailX, trailY, &cx, &cy);
    *x = cx - set->radius + stamp.x;
    *y = cy - set->radius + stamp.y;
  } else {
    MeasureStampCentroid(*set, stamp, x, y);
  }
  const bool valid = stamp.valid != 0;
  FreeStampSet(set);
  return valid;
}

double StarCleanedPedestalOf(OBSERVATION_JOB& job) {
  if (job.cleanPedestal < 0) {
    job.cleanPedestal = StarCleanedPedestal(job.reference->GetMedianStack(), job.imageBytes / 2);
  }
  return job.cleanPedestal;
}

const uint16_t* StarCleanedMedianOf(OBSERVATION_JOB& job) {
  const MoverFreePixels& free = MoverFreePixelsOf(job);
  return free.Empty() ? job.reference->GetMedianStack() : free.median.data();
}

bool MeasureStampPhotometry(OBSERVATION_JOB& job, APERTURE_RESULT* result) {
  *result = APERTURE_RESULT{};
  if (!job.track) return false;
  const APERTURE_SETTINGS& a = job.aperture;
  // Each frame's stamp holds the object trailed over one exposure: a long trail is measured in the
  // aperture swept along it, round its centroid, on a stamp that holds the trail and its sky ring.
  double trailX = 0, trailY = 0;
  TrackTrailVector(*job.track, job.reference->GetExposure(), &trailX, &trailY);
  const double trail = std::hypot(trailX, trailY);
  const bool trailed = IsLongTrail(trail);
  const double outer = std::trunc(std::trunc(std::max(a.radius1[0], a.radius2[0])) + a.deadZone[0]);
  const int radius = static_cast<int>(std::trunc(outer + a.skyAnnulus[0] + (trailed ? std::ceil(trail / 2) : 0)));
  std::unique_ptr<TRACK_STAMP_SET> set = OneStampSet(job, radius);
  BuildPartStamp(job, *set, job.currentIndex, job.numObservations, false);
  const int size = set->Size();
  const uint16_t* pixels = set->stamps[0].pixels.data();
  double cx = 0, cy = 0;
  if (trailed) {
    TrailCentroid(pixels, size, trailX, trailY, &cx, &cy);
  } else {
    StampCentroid(pixels, size, size, &cx, &cy);
  }
  // A camera without gain leaves the signal-to-noise fields 0; the flux is still measured.
  const bool valid = set->stamps[0].valid != 0;
  if (valid && trailed) {
    MeasureTrailedAperture(pixels, a, job.observatory, job.sky, size, size, cx, cy, trailX, trailY, result, 0);
  } else if (valid) {
    MeasureAperture(pixels, a, job.observatory, job.sky, size, size, cx, cy, result, 0);
  }
  FreeStampSet(set);
  return valid;
}

}  // namespace VerifyTrack
