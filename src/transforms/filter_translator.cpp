// The filter translation of image loading.
#include "transforms/filter_translator.h"

#include "image/fits_header.h"

// Finds an image's filter value by trying the configured header keywords in order, and maps that
// value to band codes. ApplySettings builds both lists and publishes them through one shared
// pointer, which each reader loads once per call.
FilterTranslator::FilterTranslator() {
  LoadFilterTranslatorSettings(m_settings);
  ApplySettings(m_settings);
}

void FilterTranslator::ApplySettings(const SETTINGS_FILTER_TRANSLATOR& settings) {
  SETTINGS_FILTER_TRANSLATOR copy = settings;
  // Must precede the parsing below; it works on the copy because the argument is const.
  copy.TerminateTexts();
  auto lists = std::make_shared<Lists>();
  lists->keywords = ParseFilterKeywords(copy.keywords);
  lists->mappings = BuildFilterMappingList(copy.mappings);
  m_lists.store(std::move(lists));
}

bool FilterTranslator::ReadFilterValue(const CFITSHeader& header, std::string* keyword, std::string* value) const {
  const std::shared_ptr<const Lists> lists = m_lists.load();
  *value = "---";
  for (const std::string& name : lists->keywords) {
    if (const char* rest = header.GetValueText(name)) {
      *keyword = name;
      *value = ParseFITSValue(rest);
      return true;
    }
  }
  // No keyword was present: value holds "---" and keyword is untouched.
  return false;
}

FILTER_BANDS FilterTranslator::TranslateToBand(const std::string& value) const {
  const std::shared_ptr<const Lists> lists = m_lists.load();
  // The first exact match wins.
  for (const FilterMapping& m : lists->mappings)
    if (m.value == value) return {m.magBand, m.filter};
  return {};
}

std::vector<std::string> FilterTranslator::Keywords() const { return m_lists.load()->keywords; }
