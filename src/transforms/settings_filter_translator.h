// SETTINGS_FILTER_TRANSLATOR, the header keywords that name an image's filter and the table that
// turns a filter value into a catalogue band and a filter code; kept in
// "settings_filter_translator.dat" in the application-data folder (never per observatory).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kFilterTranslatorVersion = 0x1FFFF;
constexpr const char* kFilterTranslatorSettingsFile = "settings_filter_translator.dat";
constexpr int kFilterMappingSlots = 40;
constexpr const char* kDefaultFilterKeywords = "FILTER, FILTERS";

struct FILTER_MAPPING {
  char value[40];  // the header value matched, exactly (case and blanks count)
  uint8_t active;  // 1 used, 0 free
  uint8_t fill[3];
  int32_t magBand;  // catalogue band code 100..111, -1 none
  int32_t filter;   // filter code 100..113, -1 none
};
static_assert(sizeof(FILTER_MAPPING) == 52);
static_assert(offsetof(FILTER_MAPPING, active) == 40);
static_assert(offsetof(FILTER_MAPPING, magBand) == 44);
static_assert(offsetof(FILTER_MAPPING, filter) == 48);

struct SETTINGS_FILTER_TRANSLATOR {
  char keywords[2048];  // comma-separated keywords; only the first line counts
  FILTER_MAPPING mappings[kFilterMappingSlots];
  uint8_t reserved[552];

  void TerminateTexts() {
    keywords[sizeof keywords - 1] = '\0';
    for (FILTER_MAPPING& m : mappings) m.value[sizeof m.value - 1] = '\0';
  }
};
static_assert(sizeof(SETTINGS_FILTER_TRANSLATOR) == 4680);
static_assert(offsetof(SETTINGS_FILTER_TRANSLATOR, mappings) == 2048);
static_assert(offsetof(SETTINGS_FILTER_TRANSLATOR, reserved) == 4128);

// One translation of the in-memory list.
struct FilterMapping {
  std::string value;
  int magBand = -1;
  int filter = -1;
};

// Zeroed, keywords "FILTER, FILTERS" and the entries U, B, V, R, I.
void InitFilterTranslatorSettings(SETTINGS_FILTER_TRANSLATOR& settings);
// The defaults, then the file over them when its version word matches; true when it did.
bool LoadFilterTranslatorSettings(SETTINGS_FILTER_TRANSLATOR& settings);
bool SaveFilterTranslatorSettings(const SETTINGS_FILTER_TRANSLATOR& settings);

// The first free slot, or -1.
int FindFreeFilterMapping(const SETTINGS_FILTER_TRANSLATOR& settings);
// The first active slot whose value equals `value` exactly, or -1.
int FindFilterMapping(const SETTINGS_FILTER_TRANSLATOR& settings, const std::string& value);
// Puts the entry into the first free slot (a value longer than 39 characters is cut); false with
// all slots in use.
bool AddFilterMapping(SETTINGS_FILTER_TRANSLATOR& settings, const std::string& value, int magBand, int filter);
// Frees the first active slot with that exact value; false when none matches.
bool RemoveFilterMapping(SETTINGS_FILTER_TRANSLATOR& settings, const std::string& value);
// Moves the active slots down over the free ones, keeping their order.
void CompactFilterMappings(SETTINGS_FILTER_TRANSLATOR& settings);
// Copies text into the keywords field, cut to 2047 characters.
void SetFilterKeywords(SETTINGS_FILTER_TRANSLATOR& settings, const std::string& text);

// The keywords of a keywords text: blanks and tabs dropped, commas separate, a line end or the
// end of the text ends the list, empty items skipped, each at most 255 characters.
std::vector<std::string> ParseFilterKeywords(const char* text);
// One translation per active slot, in slot order.
std::vector<FilterMapping> BuildFilterMappingList(const FILTER_MAPPING (&slots)[kFilterMappingSlots]);
