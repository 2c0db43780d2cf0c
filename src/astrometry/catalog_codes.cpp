// Report texts of the star catalogue's band codes and catalogue codes.
#include "astrometry/catalog_codes.h"

#include <array>

namespace {

// Looks up display texts in constant tables by subtracting a base code from the given code and
// range-checking the result before indexing. Band and catalogue names also depend on a style,
// checked by IsKnownStyle, while the longer descriptions depend on the code alone. Band codes and
// filter codes both start at 100 but number different lists, so the two families of functions
// cannot be interchanged. Unknown input yields a placeholder text rather than an error.
constexpr int kStyleCount = 3;

// By band code - 100, then style - 100.
constexpr std::array<std::array<const char*, kStyleCount>, 12> kBandTexts = {{
    {"B", "Bj", "B"},
    {"V", "Vj", "V"},
    {"R", "Rc", "R"},
    {"I", "Ic", "I"},
    {"g", "Sg", "SG"},
    {"r", "Sr", "SR"},
    {"i", "Si", "SI"},
    {"z", "Sz", "SZ"},
    {"G", "G", "GG"},
    {"U", "Uj", "U"},
    {"R", "Gr", "GR"},
    {"B", "Gb", "GB"},
}};

// Ordered by catalogue kind. This array and kCatalogNamesADES must keep the same length and order,
// since GetCatalogNameForCode checks the index against this one only.
constexpr std::array<const char*, 6> kCatalogNamesMPC = {"CMC15", "APASS", "UCAC4", "Gaia DR2",
                                                         "Gaia EDR3", "ATLAS2"};
constexpr std::array<const char*, 6> kCatalogNamesADES = {"CMC15", "APASS", "UCAC4", "Gaia2",
                                                          "Gaia3E", "ATLAS2"};

bool IsKnownStyle(int style) {
  // The accepted range follows kStyleCount, which is also the column count of kBandTexts, so a
  // valid style is always a valid column.
  return style >= CATALOG_TEXT_MPC1992 && style < CATALOG_TEXT_MPC1992 + kStyleCount;
}

}  // namespace

std::string GetBandCodeText(int bandCode, int style) {
  const int index = bandCode - kFirstBandCode;
  // Negative indexes must be caught here, because the cast to size_t would turn them into huge
  // ones. Code 110 in style 101 passes as row 10, column 1 and gives "Gr".
  if (!IsKnownStyle(style) || index < 0 || index >= static_cast<int>(kBandTexts.size())) return "?";
  return kBandTexts[static_cast<size_t>(index)][static_cast<size_t>(style - CATALOG_TEXT_MPC1992)];
}

std::string GetCatalogNameForCode(int catalogCode, int style) {
  const int kind = catalogCode - kFirstCatalogCode;
  if (!IsKnownStyle(style) || kind < 0 || kind >= static_cast<int>(kCatalogNamesMPC.size())) return "?";
  // Every style but the first shares the ADES names, so code 104 gives "Gaia EDR3" in style 100
  // and "Gaia3E" in 101 and 102.
  const auto& names = style == CATALOG_TEXT_MPC1992 ? kCatalogNamesMPC : kCatalogNamesADES;
  return names[static_cast<size_t>(kind)];
}

// Needs no check of its own: kind -1 becomes code 99, which the called function answers with "?".
std::string GetCatalogKindName(int kind) { return GetCatalogNameForCode(kFirstCatalogCode + kind, CATALOG_TEXT_MPC1992); }

std::string GetFilterCodeText(int filterCode, int style) {
  // Numbered differently from the bands: 100 is "C" here but "B" as a band code, and 104 is "I"
  // here but "g" there.
  static constexpr std::array<const char*, 14> kFilterTexts = {"C",  "B",  "V",  "R",  "I", "SU", "SG",
                                                               "SR", "SI", "SZ", "J",  "H", "K",  "U"};
  const int index = filterCode - 100;
  if (style != CATALOG_TEXT_PHOTOMETRY || index < 0 || index >= static_cast<int>(kFilterTexts.size())) return "?";
  return kFilterTexts[static_cast<size_t>(index)];
}

std::string GetCatalogBandText(int bandCode) {
  static constexpr std::array<const char*, 12> kTexts = {
      "(B) Blue",    "(V) Visual",  "(R) Red",     "(I) Infrared",       "(g) Sloan g",   "(r) Sloan r",
      "(i) Sloan i", "(z) Sloan z", "(G) Gaia Broadband", "(U) Ultraviolet", "(RP) Gaia RP", "(BP) Gaia BP"};
  const int index = bandCode - kFirstBandCode;
  // The fallback is "unknown", not the "?" of the short texts, so a caller testing for failure
  // must know which function it called.
  if (index < 0 || index >= static_cast<int>(kTexts.size())) return "unknown";
  return kTexts[static_cast<size_t>(index)];
}

std::string GetFilterBandText(int filterCode) {
  // Must stay in step with kFilterTexts, entry by entry: 105 is "SU" there and "(u) Sloan u" here.
  // A new filter code needs a line in both.
  static constexpr std::array<const char*, 14> kTexts = {
      "(C) Clear/None",      "(B) Blue",          "(V) Visual",         "(R) Red",     "(I) Infrared",
      "(u) Sloan u",         "(g) Sloan g",       "(r) Sloan r",        "(i) Sloan i", "(z) Sloan z",
      "(J) Near-infrared J", "(H) Near-infrared H", "(K) Near-infrared K", "(U) Ultraviolet"};
  const int index = filterCode - 100;
  if (index < 0 || index >= static_cast<int>(kTexts.size())) return "unknown";
  return kTexts[static_cast<size_t>(index)];
}
