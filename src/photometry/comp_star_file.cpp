// Writing and reading the comparison-star file.
#include "photometry/comp_star_file.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "core/file_utils.h"
#include "core/format_text.h"
#include "core/tagged_text.h"
#include "core/text_values.h"

namespace {

constexpr const char* kBlockStart = "<comp_star>";
constexpr const char* kBlockEnd = "</comp_star>";
constexpr const char* kChartStart = "<aavso_chart_id>";
constexpr const char* kChartEnd = "</aavso_chart_id>";
constexpr size_t kFileChartIdMax = 255;

// Band element names by bandMag slot.
constexpr std::array<const char*, kCatalogSlotCount> kBandTags = {
    "mag_U", "mag_B", "mag_V", "mag_R", "mag_I", "mag_SG", "mag_SR", "mag_SI", "mag_SZ", "mag_GG", "mag_RP", "mag_BP"};
// The two band slots a block may leave out.
constexpr int kFirstOptionalSlot = 10;

constexpr int kFluxWork = 1;

// The line form's key names, in the order each star's lines come.
constexpr std::array<const char*, 5> kLineKeys = {"RA", "DE", "MAG", "BMINUSV", "VMINUSR"};
constexpr int kLineMax = 1024;  // 1022 characters, the line end and the terminator
constexpr uint16_t kLineStarFlags = CATALOG_STAR_ASTROMETRIC | CATALOG_STAR_PHOTOMETRIC | CATALOG_STAR_ANY_BAND;

std::string ElementLine(const char* name, const std::string& value) {
  return FormatText("<%s>%s</%s>\r\n", name, value.c_str(), name);
}

// The next element `name` behind *cursor; false when it is missing.
bool NextElement(const char** cursor, const char* name, std::string* value) {
  const std::string open = std::string("<") + name + ">";
  const std::string close = std::string("</") + name + ">";
  const char* probe = *cursor;
  if (!ExtractBetween(&probe, open.c_str(), close.c_str(), value, false)) return false;
  *cursor = probe;
  return true;
}

// The range a real element must lie in; the magnitudes and the flux take any finite number.
struct RealRange {
  double min, max;
};
constexpr double kAnyValue = 1e308;

// Why the value text of an element or key cannot be taken; empty when *out holds it.
std::string NumberProblem(const char* name, const std::string& text, RealRange range, double* out) {
  const std::optional<double> value = StrictNumberValue(text);
  const std::string shown = "'" + text.substr(0, 32) + "'";
  if (!value) return std::string(name) + " " + shown + " is not a number";
  if (*value < range.min || *value > range.max) {
    return std::string(name) + " " + shown + " lies outside " + FormatText("%g to %g", range.min, range.max);
  }
  *out = *value;
  return {};
}

// A 16-bit unsigned element: a whole number, kept modulo 65536.
std::string Unsigned16Problem(const char* name, const std::string& text, uint16_t* out) {
  const std::optional<long long> value = StrictIntValue(text);
  if (!value) return std::string(name) + " '" + text.substr(0, 32) + "' is not a whole number";
  *out = static_cast<uint16_t>(static_cast<unsigned long long>(*value));
  return {};
}

constexpr RealRange kRaRange{0, 360};
constexpr RealRange kDecRange{-90, 90};
constexpr RealRange kAnyRange{-kAnyValue, kAnyValue};

// One block; false when a required element is missing or out of order, or (with *problem set)
// when a value cannot be taken.
bool ParseBlock(const std::string& block, CATALOG_STAR* star, std::string* problem) {
  *star = CATALOG_STAR{};
  const char* cursor = block.c_str();
  std::string value;
  if (!NextElement(&cursor, "ident", &value)) return false;
  CopyTextBounded(star->name, value.c_str(), sizeof star->name);
  if (!NextElement(&cursor, "label", &value)) return false;
  CopyTextBounded(star->label, value.c_str(), sizeof star->label);
  struct RealField {
    const char* name;
    double* target;
    RealRange range;
  };
  const RealField reals[] = {{"ra", &star->ra, kRaRange},
                             {"dec", &star->dec, kDecRange},
                             {"inst_mag", &star->reserved0, kAnyRange},
                             {"default_mag", &star->magnitude, kAnyRange},
                             {"flux", &star->work[kFluxWork], kAnyRange}};
  // Every element is looked for before any value is judged, so that a block missing one is
  // skipped as before whatever its values hold.
  std::string texts[5 + kCatalogSlotCount + 2];  // the reals, the bands, idx_catalog and flags
  bool present[kCatalogSlotCount] = {};
  size_t at = 0;
  for (const RealField& field : reals) {
    if (!NextElement(&cursor, field.name, &texts[at++])) return false;
  }
  for (int slot = 0; slot < kCatalogSlotCount; ++slot, ++at) {
    present[slot] = NextElement(&cursor, kBandTags[static_cast<size_t>(slot)], &texts[at]);
    if (!present[slot] && slot < kFirstOptionalSlot) return false;
  }
  if (!NextElement(&cursor, "idx_catalog", &texts[at++])) return false;
  if (!NextElement(&cursor, "flags", &texts[at++])) return false;
  at = 0;
  for (const RealField& field : reals) {
    *problem = NumberProblem(field.name, texts[at++], field.range, field.target);
    if (!problem->empty()) return false;
  }
  for (int slot = 0; slot < kCatalogSlotCount; ++slot, ++at) {
    if (!present[slot]) continue;
    *problem = Unsigned16Problem(kBandTags[static_cast<size_t>(slot)], texts[at], &star->bandMag[slot]);
    if (!problem->empty()) return false;
  }
  uint16_t kind = 0;
  *problem = Unsigned16Problem("idx_catalog", texts[at++], &kind);
  if (!problem->empty()) return false;
  star->kind = static_cast<int16_t>(kind);
  *problem = Unsigned16Problem("flags", texts[at++], &star->flags);
  return problem->empty();
}

// The 1-based line of text at which offset lies.
int LineAt(const std::string& text, size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

void ParseElements(const std::string& text, CompStarFileContent* content) {
  const char* cursor = text.c_str();
  std::string chart;
  content->hasChartId = true;
  if (ExtractBetween(&cursor, kChartStart, kChartEnd, &chart, false)) {
    content->chartId = chart.substr(0, kFileChartIdMax);
  } else {
    cursor = text.c_str();
  }
  std::string block;
  int number = 0;
  while (ExtractBetween(&cursor, kBlockStart, kBlockEnd, &block, false)) {
    ++number;
    CATALOG_STAR star;
    std::string problem;
    if (ParseBlock(block, &star, &problem)) content->stars.push_back(star);
    if (problem.empty()) continue;
    // The block ends where the cursor stands, less its closing marker.
    const size_t end = static_cast<size_t>(cursor - text.c_str()) - std::strlen(kBlockEnd);
    content->problem = FormatText("star %i (line %i): ", number, LineAt(text, end - block.size())) + problem;
    content->stars.clear();
    return;
  }
}

void ParseLines(const std::string& text, CompStarFileContent* content) {
  int count = 0;
  size_t keyIndex = 0;
  std::array<double, kLineKeys.size()> values{};
  const char* cursor = text.c_str();
  char line[kLineMax];
  int lineNumber = 0;
  while (ReadLineFromMemory(line, sizeof line, &cursor) != nullptr) {
    ++lineNumber;
    const std::string key = FormatText("COMPSTAR_%03i_%s: ", count + 1, kLineKeys[keyIndex]);
    const char* found = std::strstr(line, key.c_str());
    if (found == nullptr) continue;
    // The value follows the key where it stands, up to the line end.
    std::string valueText(found + key.size());
    while (!valueText.empty() && (valueText.back() == '\n' || valueText.back() == '\r')) valueText.pop_back();
    const RealRange range = keyIndex == 0 ? kRaRange : keyIndex == 1 ? kDecRange : kAnyRange;
    const std::string problem = NumberProblem(kLineKeys[keyIndex], valueText, range, &values[keyIndex]);
    if (!problem.empty()) {
      content->problem = FormatText("star %i (line %i): ", count + 1, lineNumber) + problem;
      content->stars.clear();
      return;
    }
    if (++keyIndex < kLineKeys.size()) continue;
    keyIndex = 0;
    ++count;
    CATALOG_STAR star{};
    star.ra = values[0];
    star.dec = values[1];
    star.magnitude = values[2];
    star.flags = kLineStarFlags;
    content->stars.push_back(star);
  }
}

}  // namespace

std::string FormatCompStarFile(const std::string& chartId, const CatalogStarList& stars) {
  std::string out;
  if (!chartId.empty()) out += FormatText("%s%s%s\r\n", kChartStart, chartId.c_str(), kChartEnd);
  for (const CATALOG_STAR& star : stars) {
    out += std::string(kBlockStart) + "\r\n";
    out += ElementLine("ident", std::string(star.name, strnlen(star.name, sizeof star.name)));
    out += ElementLine("label", std::string(star.label, strnlen(star.label, sizeof star.label)));
    out += ElementLine("ra", FormatText("%f", star.ra));
    out += ElementLine("dec", FormatText("%f", star.dec));
    out += ElementLine("inst_mag", FormatText("%f", star.reserved0));
    out += ElementLine("default_mag", FormatText("%f", star.magnitude));
    out += ElementLine("flux", FormatText("%f", star.work[kFluxWork]));
    for (int slot = 0; slot < kCatalogSlotCount; ++slot) {
      out += ElementLine(kBandTags[static_cast<size_t>(slot)], FormatText("%i", static_cast<int>(star.bandMag[slot])));
    }
    out += ElementLine("idx_catalog", FormatText("%i", static_cast<int>(static_cast<uint16_t>(star.kind))));
    out += ElementLine("flags", FormatText("%i", static_cast<int>(star.flags)));
    out += std::string(kBlockEnd) + "\r\n\r\n";
  }
  return out;
}

CompStarFileContent ParseCompStarFile(const std::string& text) {
  CompStarFileContent content;
  // Text up to the first NUL, as the file is read as one terminated text.
  const std::string terminated(text.c_str());
  if (strcasestr(terminated.c_str(), kBlockEnd) != nullptr) {
    ParseElements(terminated, &content);
  } else {
    ParseLines(terminated, &content);
  }
  return content;
}
