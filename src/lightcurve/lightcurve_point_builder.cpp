// Building the plotted points of the photometry sets.
#include "lightcurve/lightcurve_point_builder.h"

#include <cmath>
#include <string_view>

#include "core/file_utils.h"
#include "lightcurve/compute_phase.h"
#include "lightcurve/fourier_series.h"
#include "lightcurve/lightcurve_legend.h"
#include "lightcurve/lc_point_cleaning.h"

namespace {

// The time a point is plotted at before its own offset: jd or the light-time corrected jd.
double PointTimeBase(const PHOTOMETRY_ENTRY& e, const PHOTOMETRY_PARAM& param) {
  return param.useLtc == 1 ? e.jdLtc : e.jd;
}

}  // namespace

bool LightcurvePointBuilder::AllSetsHaveLtc(const PHOTOMETRY_PARAM& param) const {
  bool any = false;
  for (const PhotometrySetPtr& set : sets_) {
    if (!IsSetIncluded(*set, param)) continue;
    if (set->entries.front()->ltcValid == 0) return false;
    any = true;
  }
  return any;
}

void LightcurvePointBuilder::ChooseTimeBase(PHOTOMETRY_PARAM& param) const {
  const uint8_t ltc = AllSetsHaveLtc(param) ? 1 : 0;
  param.reduced = ltc;
  param.useLtc = ltc;
}

PHOTOMETRY_ENTRY* LightcurvePointBuilder::FindEarliestEntry() const {
  PHOTOMETRY_ENTRY* earliest = nullptr;
  for (const PhotometrySetPtr& set : sets_) {
    for (const PhotometryEntryPtr& e : set->entries) {
      if (earliest == nullptr || e->jd < earliest->jd) earliest = e.get();
    }
  }
  return earliest;
}

void LightcurvePointBuilder::BuildLightcurvePoints(LcPointList* points, LightcurveLegend* legend,
                                                   PHOTOMETRY_PARAM& param) const {
  if (legend != nullptr) legend->ClearEntries();
  // Curve keys count from the whole day of the first set's first point; a time read from a file
  // that is no date (NaN, far out of range) counts from 0.
  int32_t base = 0;
  if (!sets_.empty() && !sets_.front()->entries.empty()) {
    const double day = std::trunc(sets_.front()->entries.front()->jd);
    if (std::fabs(day) < 1e9) base = static_cast<int32_t>(day);
  }
  if (const PHOTOMETRY_ENTRY* earliest = FindEarliestEntry()) {
    param.referenceMeasured = earliest->magMeasured;
    param.referenceAbsolute = earliest->magAbsolute;
    param.referenceValid = 1;
    param.singleBand = 1;
  }
  param.band.clear();
  const bool subtract1 = (param.subtractFlags & kSubtractModelMag1) != 0;
  const bool subtract2 = (param.subtractFlags & kSubtractModelMag2) != 0;
  for (const PhotometrySetPtr& set : sets_) {
    if (!IsSetIncluded(*set, param)) continue;
    for (const PhotometryEntryPtr& entry : set->entries) {
      PHOTOMETRY_ENTRY& e = *entry;
      const std::string_view band = FixedText(e.band);
      if (!band.empty() && param.band.empty()) param.band = band;
      if (param.band != band) param.singleBand = 0;
      // Reduced magnitudes are lifted to the level of the earliest point's measured magnitude.
      const double m = param.reduced == 1 ? param.referenceMeasured - param.referenceAbsolute + e.magAbsolute
                                          : e.magMeasured;
      LC_POINT p;
      p.magnitude = m + e.magOffset + set->magOffset;
      if (subtract1) p.magnitude -= e.modelMag1;
      if (subtract2) p.magnitude -= e.modelMag2;
      p.time = PointTimeBase(e, param) + e.timeOffset;
      p.magError = e.magUncertainty;
      p.phaseAngle = e.phaseAngle;
      p.curveKey = base + set->number;
      p.selected = e.plotChanged != 0 ? 1 : 0;
      e.plotChanged = 0;
      p.set = set.get();
      p.entries.push_back(&e);
      points->push_back(std::move(p));
    }
    if (legend != nullptr) {
      legend->AddEntry(set.get(), base + set->number, set->number, set->entries.front()->jd, set->entries.back()->jd);
    }
  }
  if (param.excludeOutliers != 0) ExcludeOutliers(points, param.outlierFactor);
  if (param.combineSamples != 0) CombineSamples(points, param.samplesToCombine, param.maxTimeDiffMinutes);
}

void LightcurvePointBuilder::StoreModelMagnitudes(const PHOTOMETRY_PARAM& param) const {
  if (param.modelFit == nullptr || !(param.modelPeriod > 0.0)) return;
  for (const PhotometrySetPtr& set : sets_) {
    if (!IsSetIncluded(*set, param)) continue;
    for (const PhotometryEntryPtr& entry : set->entries) {
      // The plotted time, with the point's own time offset, is the time the model was fitted at.
      const double phase = ComputePhase(PointTimeBase(*entry, param) + entry->timeOffset, param.modelEpoch,
                                        param.modelPeriod, param.modelShift);
      const double value = param.modelFit->Evaluate(phase);
      if (param.modelSlot == 1) entry->modelMag1 = value;
      if (param.modelSlot == 2) entry->modelMag2 = value;
    }
  }
}
