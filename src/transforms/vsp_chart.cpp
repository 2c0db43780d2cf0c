// The stars of a VSP chart and the reading of the chart interface's response.
#include "transforms/transform_records.h"

#include <cstdlib>

#include "core/file_utils.h"
#include "core/tagged_text.h"

namespace {

// The number at the start of a text (after blanks); 0 when it does not start with one.
double LeadingNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Walks one cursor through the band items, so name, magnitude and error must follow each other in
// that order. The first field not found ends the loop, and the values stored so far stay in star.
void ParseBands(const std::string& bands, VSP_CHART_STAR& star) {
  const char* cursor = bands.c_str();
  std::string name, mag, err;
  while (ExtractBetween(&cursor, "<list-item><band>", "</band>", &name, false) &&
         ExtractBetween(&cursor, "<mag>", "</mag>", &mag, false) &&
         ExtractBetween(&cursor, "<error>", "</error>", &err, false)) {
    const int index = GetFilterIndex(name.c_str());
    // The cursor is already past this item's fields, so an unknown band costs only itself.
    if (index < 0) continue;
    star.magnitude[index] = LeadingNumber(mag);
    star.error[index] = LeadingNumber(err);
  }
}

}  // namespace

// Ownership goes to stars; the two indexes and the caller get the plain pointer, taken before the
// move empties star.
VSP_CHART_STAR* VSP_CHART::AddStar(std::unique_ptr<VSP_CHART_STAR> star) {
  VSP_CHART_STAR* raw = star.get();
  stars.push_back(std::move(star));
  // A star without an AUID can be found by its label only.
  if (raw->auid[0] != '\0') byAuid.emplace(raw->auid, raw);
  byLabel.emplace(raw->label, raw);
  return raw;
}

// The AUID is read one step ahead, before the loop and again at its end. A star is added only once
// its other four fields are found, and stars already in the chart stay.
void ParseChartText(const std::string& text, VSP_CHART& chart) {
  const char* cursor = text.c_str();
  std::string auid, ra, dec, label, bands;
  if (!ExtractBetween(&cursor, "<list-item><auid>", "</auid>", &auid, false)) return;
  while (ExtractBetween(&cursor, "<ra>", "</ra>", &ra, false) && ExtractBetween(&cursor, "<dec>", "</dec>", &dec, false) &&
         ExtractBetween(&cursor, "<label>", "</label>", &label, false) &&
         ExtractBetween(&cursor, "<bands>", "</bands>", &bands, false)) {
    auto star = std::make_unique<VSP_CHART_STAR>();
    CopyTextBounded(star->auid, auid.c_str(), sizeof star->auid);
    CopyTextBounded(star->label, label.c_str(), sizeof star->label);
    ParseBands(bands, *star);
    chart.AddStar(std::move(star));
    if (!ExtractBetween(&cursor, "<list-item><auid>", "</auid>", &auid, false)) return;
  }
}
