// The installed filter source and the built-in one.
#include "image/filter_band_source.h"

#include <atomic>

#include "image/fits_header.h"

namespace {

const DefaultFilterBandSource g_defaultSource;
// Null stands for the built-in source, so no installation step is needed before the first use.
std::atomic<const FilterBandSource*> g_source{nullptr};

}  // namespace

bool DefaultFilterBandSource::ReadFilterValue(const CFITSHeader& header, std::string* keyword,
                                              std::string* value) const {
  // FILTER wins when a header has both keywords.
  for (const char* name : {"FILTER", "FILTERS"}) {
    if (const char* rest = header.GetValueText(name)) {
      *keyword = name;
      *value = ParseFITSValue(rest);
      return true;
    }
  }
  keyword->clear();
  *value = "---";
  return false;
}

FILTER_BANDS DefaultFilterBandSource::TranslateToBand(const std::string&) const { return {}; }

void SetFilterBandSource(const FilterBandSource* source) { g_source = source; }

const FilterBandSource& GetFilterBandSource() {
  // The pointer is loaded once, so the null test and the dereference see the same source even if
  // another thread installs a different one in between.
  const FilterBandSource* source = g_source;
  return source ? *source : g_defaultSource;
}
