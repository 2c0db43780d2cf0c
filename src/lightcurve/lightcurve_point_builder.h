// The plotted light-curve points of the photometry sets: offsets, time base, magnitude kind and
// model subtraction applied; and the fitted model's magnitudes stored back into the sets' points.
#pragma once

#include "lightcurve/lc_point.h"
#include "lightcurve/photometry_param.h"
#include "lightcurve/photometry_set.h"

class LightcurveLegend;

class LightcurvePointBuilder {
 public:
  // The sets must outlive the builder; their `mark` says which are selected.
  explicit LightcurvePointBuilder(PhotometrySetList& sets) : sets_(sets) {}

  // True when at least one set is included and the first point of every included set has its
  // light-time correction.
  bool AllSetsHaveLtc(const PHOTOMETRY_PARAM& param) const;
  // Light-time corrected times and reduced magnitudes are plotted exactly when every included set
  // has light-time data: sets both switches of param.
  void ChooseTimeBase(PHOTOMETRY_PARAM& param) const;
  // The point with the least jd over all sets (the first of equal ones); null without points.
  PHOTOMETRY_ENTRY* FindEarliestEntry() const;
  // Appends one point per point of every included set (set order, then point order) and fills the
  // legend (may be null). Records the reference magnitudes and band facts in param and clears the
  // points' plotChanged.
  void BuildLightcurvePoints(LcPointList* points, LightcurveLegend* legend, PHOTOMETRY_PARAM& param) const;
  // The fitted model at each included point's phase (of its plotted time) into modelMag1 or
  // modelMag2 (param's slot);
  // nothing without a model or with a period of 0 or below.
  void StoreModelMagnitudes(const PHOTOMETRY_PARAM& param) const;

 private:
  PhotometrySetList& sets_;
};
