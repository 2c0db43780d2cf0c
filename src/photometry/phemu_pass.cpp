// A pass of mutual-event photometry.
#include "photometry/phemu_pass.h"

#include "astrometry/star_measurement.h"
#include "astrometry/star_peak.h"
#include "image/aperture_photometry.h"

namespace {

// Follows a target and a reference object through a series of images and appends a result row for
// each image measured. The tracked pixels carry over from one image to the next, so the images
// have to be visited in sequence. The first pass walks outwards from the image on which the
// objects were set and returns the positions reached at both ends; a batch pass carries on from
// the positions it is given. The abort flag is checked before each measurement, so a raised flag
// adds no further rows.
constexpr int kPhemuCentreBox = 7;

// The fitted centre near the tracked pixel, or that pixel's centre when the fit fails.
void PhemuCentre(const PhemuImage& image, const PhemuTrack& track, double* x, double* y) {
  *x = track.currentX + 0.5;
  *y = track.currentY + 0.5;
  STAR_MEASUREMENT m{};
  bool fitted = false;
  // The fit replaces the pixel centre only when the call returns a positive value and also reports
  // a fit.
  if (MeasureStarInBox(image.pixels, image.width, image.height, track.currentX, track.currentY, kPhemuCentreBox, &m,
                       &fitted) > 0 &&
      fitted) {
    *x = m.x;
    *y = m.y;
  }
}

// Measures image i and, when it was measured, appends its row and tells `measured`.
void PhemuMeasureInto(const std::function<PhemuImage(int)>& image, int i, const PhemuPassSettings& settings,
                      const std::atomic<bool>& abort, PhemuObjects* objects, std::vector<PhemuResultRow>* rows,
                      const PhemuMeasuredFn& measured) {
  PhemuResultRow row;
  const PhemuImage shown = image(i);
  if (!MeasurePhemuImage(shown, i, settings, abort, objects, &row)) return;
  rows->push_back(row);
  if (measured) measured(row, *objects, shown);
}

}  // namespace

bool MeasurePhemuImage(const PhemuImage& image, int index, const PhemuPassSettings& settings,
                       const std::atomic<bool>& abort, PhemuObjects* objects, PhemuResultRow* row) {
  // The only way to return false; objects and row are untouched then. Past this point a row is
  // always produced, even if a climb or a fit fails.
  if (abort.load() || image.pixels == nullptr) return false;
  for (PhemuTrack* track : {&objects->target, &objects->reference}) {
    // Works on copies, so a failed climb leaves the track at its last position for the next image.
    int x = track->currentX, y = track->currentY;
    if (ClimbToPeak(image.pixels, image.width, image.height, settings.searchRadius, &x, &y) >= 0) {
      track->currentX = x;
      track->currentY = y;
    }
  }
  const PhemuTrack& t = objects->target;
  // The sky region moves with the target and so needs the position just found. A target that
  // started at (200, 150) and is now at (203, 148) shifts it by (3, -2).
  const double sky = PhemuSkyLevel(image.pixels, image.width, image.height, settings.skyRegion,
                                   t.currentX - t.startX, t.currentY - t.startY);
  double tx = 0, ty = 0, rx = 0, ry = 0;
  PhemuCentre(image, objects->target, &tx, &ty);
  PhemuCentre(image, objects->reference, &rx, &ry);
  APERTURE_RESULT target{}, reference{};
  MeasureApertureAtSkyLevel(image.pixels, settings.aperture, settings.observatory, image.width, image.height, tx, ty,
                            sky, &target, 0);
  // The reference is measured with the sky settings and not with `sky`, so the row's sky value
  // belongs to the target alone.
  MeasureAperture(image.pixels, settings.aperture, settings.observatory, settings.sky, image.width, image.height, rx,
                  ry, &reference, 0);
  *row = PhemuResultRow{};
  row->time = image.time;
  row->refFlux = reference.flux;
  row->targetFlux = target.flux;
  row->refSnr = reference.snr;
  row->targetSnr = target.snr;
  row->sky = sky;
  row->refX = rx;
  row->refY = ry;
  row->targetX = tx;
  row->targetY = ty;
  row->imageIndex = index;
  return true;
}

void RunPhemuFirstPass(const std::function<PhemuImage(int)>& image, int count, int targetImage,
                       const PhemuObjects& set, const PhemuPassSettings& settings, const std::atomic<bool>& abort,
                       std::vector<PhemuResultRow>* rows, PhemuObjects* first, PhemuObjects* last,
                       const PhemuMeasuredFn& measured) {
  rows->clear();
  *first = PhemuObjects{};
  *last = PhemuObjects{};
  const auto measure = [&](int i, PhemuObjects* objects) {
    PhemuMeasureInto(image, i, settings, abort, objects, rows, measured);
  };
  PhemuObjects objects = set;
  // With count = 5 and targetImage = 2 the images are measured in the order 2, 1, 0, 3, 4, and the
  // rows come out in that order, not by index.
  measure(targetImage, &objects);
  if (targetImage == 0) *first = objects;
  if (targetImage == count - 1) *last = objects;
  // Each direction starts again from the set positions, which belong to targetImage. Without this
  // reset the forward walk would begin from where the objects were at image 0.
  objects = set;
  for (int i = targetImage - 1; i >= 0; --i) measure(i, &objects);
  if (targetImage > 0) *first = objects;
  objects = set;
  for (int i = targetImage + 1; i < count; ++i) measure(i, &objects);
  if (targetImage < count - 1) *last = objects;
}

// Appends to `rows` without clearing it and leaves the final positions in `objects`, ready for a
// further batch in the same direction.
void RunPhemuBatchPass(const std::function<PhemuImage(int)>& image, int count, int direction,
                       const PhemuPassSettings& settings, const std::atomic<bool>& abort, PhemuObjects* objects,
                       std::vector<PhemuResultRow>* rows, const PhemuMeasuredFn& measured) {
  // A backward pass over 4 images runs 3, 2, 1, 0. With count = 0 neither direction enters the
  // loop.
  const int begin = direction < 0 ? count - 1 : 0;
  const int step = direction < 0 ? -1 : 1;
  for (int i = begin; i >= 0 && i < count; i += step) {
    PhemuMeasureInto(image, i, settings, abort, objects, rows, measured);
  }
}
