// How image loading reads the filter of a header and turns it into band codes. The photometric
// transforms' filter translation installs its own source; until then the built-in one reads
// FILTER, then FILTERS, and maps no value to a band.
#pragma once

#include <string>

class CFITSHeader;

struct FILTER_BANDS {
  int catalogBand = -1;  // catalogue magnitude band, -1 when the filter has no translation
  int filterBand = -1;   // band code of the filter (100 ...), -1 when it has no translation
};

class FilterBandSource {
 public:
  virtual ~FilterBandSource() = default;
  // The first configured filter keyword of the header gives *value (quotes removed, trimmed) and
  // *keyword; without one, *value is "---", *keyword empty and the result false.
  virtual bool ReadFilterValue(const CFITSHeader& header, std::string* keyword, std::string* value) const = 0;
  // The bands of the first entry whose filter text equals value exactly (case-sensitive).
  virtual FILTER_BANDS TranslateToBand(const std::string& value) const = 0;
};

// Reads the keywords FILTER, then FILTERS; translates nothing.
class DefaultFilterBandSource : public FilterBandSource {
 public:
  bool ReadFilterValue(const CFITSHeader& header, std::string* keyword, std::string* value) const override;
  FILTER_BANDS TranslateToBand(const std::string& value) const override;
};

// Installs `source` (not owned; it must outlive its use by loaders); nullptr returns to the
// built-in source. Safe from any thread.
void SetFilterBandSource(const FilterBandSource* source);
const FilterBandSource& GetFilterBandSource();
