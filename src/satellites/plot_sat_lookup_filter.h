// The rows of a satellite lookup filter (PLOT_SAT_LOOKUP_FILTER), the names the lookup shows for
// them, and the filter slot files "settings_plot_sat_lookup_filters_<n>.dat" that travel unchanged
// to the computation service: u32 version 0x2000A, the ensure-visible and historical-TLE flags
// (one byte each), a u32 row count below 100, then the 392-byte rows in table order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a row is.
enum class LookupRowMode : int32_t { kRule = 0, kGroupOpen = 1, kGroupClose = 2, kAnd = 3, kOr = 4 };

// One row of a filter, stored byte for byte (little-endian). Rows are zero-filled before use.
struct PLOT_SAT_LOOKUP_FILTER {
  char value[60];        // value text of an advanced rule, NUL-terminated UTF-8
  int32_t mode;          // LookupRowMode; any other value is a rule
  int32_t parameter;     // advanced rules: 0 "Catalog Number" .. 6 "Name"
  int32_t oper;          // rules: 0 "Equal" .. 5 "Does not contain"
  int32_t type;          // basic rules: 0 .. 19; -1 for advanced rules
  char reserved[256];    // zero
  uint8_t padding1[4];
  double reservedValues[4];
  int32_t reservedInts[4];
  uint8_t selected;      // set on the rows selected when the last move or delete ran
  uint8_t reservedFlags[3];
  uint8_t padding2[4];
};
static_assert(sizeof(PLOT_SAT_LOOKUP_FILTER) == 392);
static_assert(offsetof(PLOT_SAT_LOOKUP_FILTER, mode) == 60);
static_assert(offsetof(PLOT_SAT_LOOKUP_FILTER, parameter) == 64);
static_assert(offsetof(PLOT_SAT_LOOKUP_FILTER, oper) == 68);
static_assert(offsetof(PLOT_SAT_LOOKUP_FILTER, type) == 72);
static_assert(offsetof(PLOT_SAT_LOOKUP_FILTER, reserved) == 76);
static_assert(offsetof(PLOT_SAT_LOOKUP_FILTER, padding1) == 332);
static_assert(offsetof(PLOT_SAT_LOOKUP_FILTER, reservedValues) == 336);
static_assert(offsetof(PLOT_SAT_LOOKUP_FILTER, reservedInts) == 368);
static_assert(offsetof(PLOT_SAT_LOOKUP_FILTER, selected) == 384);
static_assert(offsetof(PLOT_SAT_LOOKUP_FILTER, padding2) == 388);

constexpr uint32_t kLookupFilterSlotVersion = 0x2000A;
// A slot file claiming this many rows or more holds none.
constexpr uint32_t kLookupFilterMaxRows = 100;
constexpr int kLookupFilterSlotCount = 5;
constexpr int kLookupTypeCount = 20;
constexpr int kLookupParameterCount = 7;
constexpr int kLookupOperatorCount = 6;
// Bytes of an advanced rule's value text without its terminating NUL.
constexpr size_t kLookupValueMaxBytes = sizeof(PLOT_SAT_LOOKUP_FILTER::value) - 1;

// The names of the selectors, in index order.
const std::vector<std::string>& LookupTypeNames();       // "Starlink" .. "Brightest"
const std::vector<std::string>& LookupParameterNames();  // "Catalog Number" .. "Name"
const std::vector<std::string>& LookupOperatorNames();   // "Equal" .. "Does not contain"

// The texts of a row in the rule table, by column identifier.
struct LookupFilterRowTexts {
  std::string num, mode, parameter, oper, value;
};
// position is the row's 0-based place in the list. The table says "Equals" for operator 0,
// "Sun-synch (SSO)" for type 17 and "???" for an index outside its list.
LookupFilterRowTexts LookupRowTexts(const PLOT_SAT_LOOKUP_FILTER& row, size_t position);

// A filter slot as its file holds it.
struct LookupFilterSlot {
  uint8_t ensureVisible = 0;
  uint8_t historicalTLE = 0;
  std::vector<PLOT_SAT_LOOKUP_FILTER> rows;
};
// Reads a slot file: missing, another version word, a short head or a count of 100 or more give
// no rows (the flags as far as read); each row read gets bytes 59 and 331 forced to zero; a file
// that ends inside a row keeps the whole rows before it. False when the file cannot be read or
// has another version word.
bool ReadLookupFilterSlot(const std::string& path, LookupFilterSlot* slot);
bool WriteLookupFilterSlot(const std::string& path, const LookupFilterSlot& slot);
