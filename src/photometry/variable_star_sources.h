// The sources of the variable stars of a field: the offline Gaia variable-star file, the VizieR
// VSX query and its ASU-TSV answer, and the CSV export of the stars found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image/wcs_solution.h"
#include "photometry/variable_star.h"

// The first image as the sources need it.
struct VARIABLE_STAR_FIELD {
  WCS_SOLUTION wcs{};
  int width = 0, height = 0;
  double centerRa = 0, centerDec = 0;  // degrees
  double fieldArcmin = 0;              // the larger of the field's width and height
  bool useLimitMag = false;
  double limitMag = 18.0;
};

// Bytes of one record of the offline Gaia variable-star file.
constexpr size_t kGaiaVariableRecordSize = 23;

// The type text of a Gaia variability code; "" outside 1 ... 25.
const char* GaiaVariableTypeText(int code);
// Appends the records of a Gaia file (a trailing partial record is ignored) that are bright
// enough, near the field's centre and on the image (its right and bottom edges included).
void ScanGaiaVariableStars(std::span<const uint8_t> bytes, const VARIABLE_STAR_FIELD& field,
                           std::vector<VARIABLE_STAR>* stars);
// The body of the VizieR VSX query for a field of that radius (whole arcminutes) about the centre.
std::string VsxQueryBody(int radiusArcmin, double ra, double dec);
// Appends the stars of a VizieR ASU-TSV answer (data lines after the first "----" line) that lie
// on the image.
void ParseVizierVariableStars(std::string_view text, const VARIABLE_STAR_FIELD& field,
                              std::vector<VARIABLE_STAR>* stars);
// The CSV export: header and one line per star; a name or type holding a comma, a quote or a
// line break is quoted.
std::string VariableStarsCsv(const std::vector<VARIABLE_STAR>& stars);
