// The in-memory records of the transform engine: one observation row, the header values, a
// coefficient, and the VSP charts with their stars.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "transforms/transform_names.h"

struct TRANSFORM_OBS {
  std::string line;  // the whole row, line end removed
  std::string name;
  double date = 0;
  double magnitude = 0;
  double result = 0;
  double error = 0;
  int32_t band = -1;
  uint8_t transformed = 0;
  std::string type;
  std::string compName;
  double compMagnitude = 0;  // instrumental magnitude of the comparison star
  std::string checkName;
  double checkMagnitude = 0;
  double airmass = 0;
  std::string group;
  std::string chart;
  std::string notes;
};

struct TRANSFORM_HEADER_VALUES {
  double compRef = 0, compRefError = 0;
  double checkRef = 0, checkRefError = 0;
  double bv = 0, bvError = 0;
  double vi = 0, viError = 0;
  double vr = 0, vrError = 0;
  uint8_t hasCompRef = 0, hasCheckRef = 0, hasBv = 0, hasVi = 0, hasVr = 0;
};

struct TRANSFORM_COEF {
  double value = 0, error = 0, rSquared = 0;
  uint8_t hasValue = 0, hasError = 0, hasRSquared = 0;
  int32_t index = 0;
};
using TransformCoefTable = std::map<int, TRANSFORM_COEF>;

struct VSP_CHART_STAR {
  char auid[30] = {};
  char label[34] = {};
  double magnitude[20] = {};
  double error[20] = {};
};

struct VSP_CHART {
  // Keys are the stars' AUID and label; the first star of a key keeps it.
  std::map<std::string, VSP_CHART_STAR*> byAuid;
  std::map<std::string, VSP_CHART_STAR*> byLabel;
  std::vector<std::unique_ptr<VSP_CHART_STAR>> stars;
  char id[104] = {};

  // Appends the star and enters it under its AUID (when not empty) and label where free.
  VSP_CHART_STAR* AddStar(std::unique_ptr<VSP_CHART_STAR> star);
};
using VspChartTable = std::map<std::string, std::unique_ptr<VSP_CHART>>;

// Reads the stars of a VSP chart response (XML of the chart interface) into chart: each complete
// star (AUID, RA, Dec, label and band list) is added; a missing marker ends the chart and drops the
// star in progress; unsupported band names are skipped.
void ParseChartText(const std::string& text, VSP_CHART& chart);
