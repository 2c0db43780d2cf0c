// One coma photometry run: the 4-pixel check measurement, the growth curve, the report's square
// apertures and 10,000 km aperture, the ICQ line and the results file. Runs on the caller's
// (worker) thread over images and settings copied when the run started.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "comets/coma_measurement.h"
#include "comets/comet_growth_curve.h"
#include "comets/focas_report.h"
#include "comets/icq_line.h"
#include "comets/settings_comet_icq.h"

struct CometRunInputs {
  ComaImages images;
  GrowthCurveInputs growth;
  SETTINGS_COMET_ICQ icq{};
  ICQLineInputs icqLine;  // profile, tail, codes and times; the run fills the measured values
  FocasReport report;     // names, time, codes, catalogue and band texts, image count, distances
  double zeroPoint = 20.0;        // of the first image, unless computeZeroPoint is set
  // Computes the first image's zero point when the report is written; on failure the run warns
  // with its error and uses 20.
  std::function<bool(double* zeroPoint, std::string* error)> computeZeroPoint;
  double backgroundMedian = 0;    // of the comet image
  // The catalogue magnitude of a comparison star in the comet image's band.
  std::function<double(const COMP_STAR&)> compStarMagnitude;
};

struct CometRunOutcome {
  bool checkMeasured = false;  // the 4-pixel measurement passed; otherwise nothing else was done
  bool written = false;        // the results file was written
  GrowthCurveResult growth;
  double compStarMag = 0;
  std::vector<std::string> messages;  // failures to show, in order
  std::string zeroPointWarning;       // why the zero point could not be computed
  double fwhmArcsec = 0;              // median of the comparison stars of the check measurement
};

CometRunOutcome RunCometPhotometry(const CometRunInputs& in, GrowthCurveSink* sink);
