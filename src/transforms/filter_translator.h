// FilterTranslator, the controller's filter source for image loading: reads an image's filter
// value through the configured header keywords and translates it into band codes.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "image/filter_band_source.h"
#include "transforms/settings_filter_translator.h"

class FilterTranslator : public FilterBandSource {
 public:
  // Loads "settings_filter_translator.dat" (the defaults without a valid file) and applies it.
  FilterTranslator();

  // Replaces the keywords and translations for every image read from now on. Loader threads
  // keep the lists they already took; safe from any thread.
  void ApplySettings(const SETTINGS_FILTER_TRANSLATOR& settings);

  bool ReadFilterValue(const CFITSHeader& header, std::string* keyword, std::string* value) const override;
  FILTER_BANDS TranslateToBand(const std::string& value) const override;

  std::vector<std::string> Keywords() const;
  const SETTINGS_FILTER_TRANSLATOR& Settings() const { return m_settings; }

 private:
  // The keyword and mapping lists of one ApplySettings; never changed once published.
  struct Lists {
    std::vector<FilterMapping> mappings;
    std::vector<std::string> keywords;
  };
  std::atomic<std::shared_ptr<const Lists>> m_lists;
  SETTINGS_FILTER_TRANSLATOR m_settings;  // as read at construction
};
