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

// A 16-bit unsigned value as the file gives it: decimal, kept modulo 65536.
uint16_t ReadUnsigned16(const std::string& text) {
  return static_cast<uint16_t>(static_cast<unsigned>(ReadTagInt(text.c_str())));
}

// One block; false when a required element is missing or out of order.
bool ParseBlock(const std::string& block, CATALOG_STAR* star) {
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
  };
  const RealField reals[] = {{"ra", &star->ra},
                             {"dec", &star->dec},
                             {"inst_mag", &star->reserved0},
                             {"default_mag", &star->magnitude},
                             {"flux", &star->work[kFluxWork]}};
  for (const RealField& field : reals) {
    if (!NextElement(&cursor, field.name, &value)) return false;
    *field.target = std::atof(value.c_str());
  }
  for (int slot = 0; slot < kCatalogSlotCount; ++slot) {
    if (NextElement(&cursor, kBandTags[static_cast<size_t>(slot)], &value)) {
      star->bandMag[slot] = ReadUnsigned16(value);
    } else if (slot < kFirstOptionalSlot) {
      return false;
    }
  }
  if (!NextElement(&cursor, "idx_catalog", &value)) return false;
  star->kind = static_cast<int16_t>(ReadUnsigned16(value));
  if (!NextElement(&cursor, "flags", &value)) return false;
  star->flags = ReadUnsigned16(value);
  return true;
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
  while (ExtractBetween(&cursor, kBlockStart, kBlockEnd, &block, false)) {
    CATALOG_STAR star;
    if (ParseBlock(block, &star)) content->stars.push_back(star);
  }
}

void ParseLines(const std::string& text, CompStarFileContent* content) {
  int count = 0;
  size_t keyIndex = 0;
  std::array<double, kLineKeys.size()> values{};
  const char* cursor = text.c_str();
  char line[kLineMax];
  while (ReadLineFromMemory(line, sizeof line, &cursor) != nullptr) {
    const std::string key = FormatText("COMPSTAR_%03i_%s: ", count + 1, kLineKeys[keyIndex]);
    const char* found = std::strstr(line, key.c_str());
    if (found == nullptr) continue;
    // The value follows the key where it stands.
    values[keyIndex] = std::atof(found + key.size());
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
