// The filter translator's settings record: defaults, file, slot edits and keyword parsing.
#include "transforms/settings_filter_translator.h"

#include <algorithm>
#include <cstring>

#include "core/settings_file.h"

namespace {

// Edits a fixed array of mapping slots, in which active marks a slot as used, and turns the
// record's texts into lists. Adding takes the first free slot and removing zeroes one, which can
// leave gaps until CompactFilterMappings closes them. Stored texts are cut to leave a final zero
// byte.
constexpr size_t kMaxKeywordLength = 255;

void FreeSlot(FILTER_MAPPING& slot) { std::memset(&slot, 0, sizeof slot); }

}  // namespace

void InitFilterTranslatorSettings(SETTINGS_FILTER_TRANSLATOR& settings) {
  // Must come first: AddFilterMapping finds its slots by active being 0.
  std::memset(&settings, 0, sizeof settings);
  SetFilterKeywords(settings, kDefaultFilterKeywords);
  AddFilterMapping(settings, "U", 109, 113);
  AddFilterMapping(settings, "B", 100, 101);
  AddFilterMapping(settings, "V", 101, 102);
  AddFilterMapping(settings, "R", 102, 103);
  AddFilterMapping(settings, "I", 103, 104);
}

// Defaults go in before the read, so when the file is missing the caller gets false and still has
// a usable record.
bool LoadFilterTranslatorSettings(SETTINGS_FILTER_TRANSLATOR& settings) {
  InitFilterTranslatorSettings(settings);
  return LoadSettings(kFilterTranslatorSettingsFile, kFilterTranslatorVersion, settings);
}

bool SaveFilterTranslatorSettings(const SETTINGS_FILTER_TRANSLATOR& settings) {
  return SaveSettings(kFilterTranslatorSettingsFile, kFilterTranslatorVersion, settings);
}

int FindFreeFilterMapping(const SETTINGS_FILTER_TRANSLATOR& settings) {
  for (int i = 0; i < kFilterMappingSlots; ++i)
    if (settings.mappings[i].active == 0) return i;
  return -1;
}

int FindFilterMapping(const SETTINGS_FILTER_TRANSLATOR& settings, const std::string& value) {
  for (int i = 0; i < kFilterMappingSlots; ++i) {
    const FILTER_MAPPING& m = settings.mappings[i];
    if (m.active != 0 && value == m.value) return i;
  }
  return -1;
}

// Does not look for an existing mapping of the same value; with two, FindFilterMapping and removal
// take the lower slot. False means every slot is in use.
bool AddFilterMapping(SETTINGS_FILTER_TRANSLATOR& settings, const std::string& value, int magBand, int filter) {
  const int slot = FindFreeFilterMapping(settings);
  if (slot < 0) return false;
  FILTER_MAPPING& m = settings.mappings[slot];
  FreeSlot(m);
  // std::string::copy writes no terminator; the zeros from FreeSlot provide it.
  value.copy(m.value, sizeof m.value - 1);
  m.active = 1;
  m.magBand = magBand;
  m.filter = filter;
  return true;
}

bool RemoveFilterMapping(SETTINGS_FILTER_TRANSLATOR& settings, const std::string& value) {
  const int slot = FindFilterMapping(settings, value);
  if (slot < 0) return false;
  FreeSlot(settings.mappings[slot]);
  return true;
}

// Moves used slots forward in their order: slots 0, 2 and 3 become 0, 1 and 2. The final loop
// clears slot 3, which still holds its old copy.
void CompactFilterMappings(SETTINGS_FILTER_TRANSLATOR& settings) {
  int next = 0;
  for (int i = 0; i < kFilterMappingSlots; ++i) {
    if (settings.mappings[i].active == 0) continue;
    if (i != next) settings.mappings[next] = settings.mappings[i];
    ++next;
  }
  for (int i = next; i < kFilterMappingSlots; ++i) FreeSlot(settings.mappings[i]);
}

void SetFilterKeywords(SETTINGS_FILTER_TRANSLATOR& settings, const std::string& text) {
  std::memset(settings.keywords, 0, sizeof settings.keywords);
  text.copy(settings.keywords, sizeof settings.keywords - 1);
}

// Reads comma-separated keywords up to the first line break. Blanks are dropped even inside a
// keyword and empty entries are left out, so "FILTER,, FILT NAME" gives "FILTER" and "FILTNAME".
std::vector<std::string> ParseFilterKeywords(const char* text) {
  std::vector<std::string> keywords;
  std::string current;
  auto finish = [&] {
    if (!current.empty()) keywords.push_back(current);
    current.clear();
  };
  for (const char* p = text; ; ++p) {
    const char c = *p;
    if (c == '\0' || c == '\n' || c == '\r') break;
    if (c == ' ' || c == '\t') continue;
    if (c == ',') {
      finish();
      continue;
    }
    // Characters beyond the limit are dropped, but the shortened keyword is kept.
    if (current.size() < kMaxKeywordLength) current.push_back(c);
  }
  // The last keyword has no comma after it and is stored here.
  finish();
  return keywords;
}

std::vector<FilterMapping> BuildFilterMappingList(const FILTER_MAPPING (&slots)[kFilterMappingSlots]) {
  std::vector<FilterMapping> list;
  for (const FILTER_MAPPING& m : slots) {
    if (m.active == 0) continue;
    // strnlen stops at the end of the array, so a value that fills it without a terminator is not
    // read past.
    list.push_back({std::string(m.value, strnlen(m.value, sizeof m.value)), m.magBand, m.filter});
  }
  return list;
}
