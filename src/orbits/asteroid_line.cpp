// Parsing the asteroid element lines.
#include "orbits/asteroid_line.h"

#include <cstdlib>
#include <string>

#include "orbits/element_columns.h"

namespace {

// Converts one fixed-column element line into an OBJ_KNOWN record. ParseAsteroidLine zeroes the
// record, tests epoch, eccentricity and mean anomaly, and fills the fields after these tests have
// passed, so a refused line leaves the zeroed record behind. Number and name come by one of two
// routes: with "Find_Orb" in columns 151-160, SplitFindOrbName takes columns 167-194 apart;
// otherwise both are cut from fixed columns.
struct NumberAndName {
  std::string number;
  std::string name;
};

// Columns 167-194 as the orbit program writes them: "(433) Eros", a name without a number, or a
// malformed parenthesis.
NumberAndName SplitFindOrbName(const std::string& text) {
  const size_t open = text.find('(');
  if (open == std::string::npos) return {"", TrimBlanks(text)};
  const size_t close = text.find(')', open + 1);
  // A malformed parenthesis does not refuse the line; the marker text becomes the name and the
  // number stays empty.
  if (close == std::string::npos) return {"", "FOInvalid1"};
  if (close == open + 1) return {"", "FOInvalid2"};
  std::string rest = TrimBlanks(text.substr(close + 1));
  // Skips equals signs as well as blanks, so "(433) = Eros" gives the number "(433)", parentheses
  // kept, and the name "Eros".
  const size_t start = rest.find_first_not_of("= ");
  rest = start == std::string::npos ? std::string() : rest.substr(start);
  return {text.substr(open, close - open + 1), rest};
}

}  // namespace

bool ParseAsteroidLine(std::string_view line, int32_t key, OBJ_KNOWN* record) {
  *record = MakeZeroObjKnown();
  int year = 0, month = 0, day = 0;
  UnpackEpoch(CopyColumns(line, 21, 25), &year, &month, &day);
  if (year < 1950 || year > 9999 || month < 1 || month > 12) return false;
  const double e = ColumnNumber(line, 71, 79);
  // The negated form also refuses NaN, for which both comparisons are false. Blank columns read as
  // 0 and fail here too.
  if (!(e >= 0.00001 && e <= 0.99995)) return false;
  const double meanAnomaly = ColumnNumber(line, 27, 35);
  if (!(meanAnomaly >= 0.00001 && meanAnomaly <= 360.0)) return false;

  double H = ColumnNumber(line, 9, 13);
  double G = ColumnNumber(line, 15, 19);
  NumberAndName id;
  if (TrimBlanks(CopyColumns(line, 151, 160)) == "Find_Orb") {
    id = SplitFindOrbName(CopyColumns(line, 167, 194));
    // A designation longer than seven characters runs into column 8 and moves H.
    if (CopyColumns(line, 8, 8) != " " && !CopyColumns(line, 8, 8).empty()) {
      // For such a shifted line H is read from columns 13-18 and G is set to 0.15 instead of being
      // read.
      H = std::strtod(TrimBlanks(CopyColumns(line, 13, 18)).c_str(), nullptr);
      G = 0.15;
    }
  } else {
    id = {CopyColumns(line, 167, 174), CopyColumns(line, 176, 194)};
  }

  record->epoch_year = static_cast<int16_t>(year);
  record->epoch_month = static_cast<int16_t>(month);
  record->epoch_day = static_cast<int16_t>(day);
  CopyToField(record->designation, sizeof record->designation, CopyColumns(line, 1, 7));
  record->H = static_cast<float>(H);
  record->G = static_cast<float>(G);
  record->M = meanAnomaly;
  record->w = ColumnNumber(line, 38, 46);
  record->node = ColumnNumber(line, 49, 57);
  record->i = ColumnNumber(line, 60, 68);
  record->e = e;
  record->n = ColumnNumber(line, 81, 91);
  record->a = ColumnNumber(line, 93, 103);
  CopyToField(record->number, sizeof record->number, id.number);
  CopyToField(record->name, sizeof record->name, id.name);
  record->source_key = key;
  record->position_valid = 0;
  return true;
}
