// Satellite lookup filter rows, their names and the slot files.
#include "satellites/plot_sat_lookup_filter.h"

#include <cstring>
#include <span>

#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/little_endian.h"

namespace {

constexpr const char* kUnknownName = "???";
// Also the marker by which LookupRowTexts tells a rule from a connector, so no connector may use
// this text as its mode.
constexpr const char* kNoText = "---";

// Returns a reference, hence the static fallback that outlives the call. The sign is tested before
// the cast, which would turn -1 into a huge index.
const std::string& NameAt(const std::vector<std::string>& names, int32_t index) {
  static const std::string unknown = kUnknownName;
  return index >= 0 && static_cast<size_t>(index) < names.size() ? names[static_cast<size_t>(index)] : unknown;
}

}  // namespace

// The position of a name is the number stored in a row's type field, so reordering or inserting
// names would change the meaning of saved filters. The length has to agree with kLookupTypeCount.
const std::vector<std::string>& LookupTypeNames() {
  static const std::vector<std::string> names = {
      "Starlink",          "OneWeb",          "Rocket Body",        "Debris",
      "GNSS (All)",        "GNSS (Astrometry)", "NavStar (GPS)",    "GLONASS",
      "Beidou",            "Galileo",         "Geostationary (GEO)", "Geosynchronous",
      "Tundra",            "Molniya",         "Low Earth (LEO)",    "Medium Earth (MEO)",
      "Highly Elliptical (HEO)", "Sun-Synchronous (SSO)", "Polar",  "Brightest"};
  return names;
}

// Positions are stored in the parameter field, so the order is as fixed as that of the types.
const std::vector<std::string>& LookupParameterNames() {
  static const std::vector<std::string> names = {"Catalog Number", "Inclination", "Eccentricity", "Launch Year",
                                                 "Revs/Day",       "RAAN",        "Name"};
  return names;
}

const std::vector<std::string>& LookupOperatorNames() {
  static const std::vector<std::string> names = {"Equal",    "Not equal", "Less than", "Greater than",
                                                 "Contains", "Does not contain"};
  return names;
}

LookupFilterRowTexts LookupRowTexts(const PLOT_SAT_LOOKUP_FILTER& row, size_t position) {
  LookupFilterRowTexts texts;
  texts.num = std::to_string(position + 1);
  switch (static_cast<LookupRowMode>(row.mode)) {
    case LookupRowMode::kGroupOpen: texts.mode = "("; break;
    case LookupRowMode::kGroupClose: texts.mode = ")"; break;
    case LookupRowMode::kAnd: texts.mode = "AND"; break;
    case LookupRowMode::kOr: texts.mode = "OR"; break;
    // Takes kRule and also any unknown mode, so a row with mode 9 is shown as a rule.
    default: texts.mode = kNoText; break;
  }
  if (texts.mode != kNoText) {
    texts.parameter = texts.oper = texts.value = kNoText;
    return texts;
  }
  texts.oper = row.oper == 0 ? std::string("Equals") : NameAt(LookupOperatorNames(), row.oper);
  // The type alone separates the two kinds of rule: 0 or more is a basic rule, a negative one an
  // advanced rule. A basic rule with type 3 and operator 1 reads "Type", "Not equal", "Debris".
  if (row.type >= 0) {
    texts.parameter = "Type";
    texts.value = row.type == 17 ? std::string("Sun-synch (SSO)") : NameAt(LookupTypeNames(), row.type);
  } else {
    texts.parameter = NameAt(LookupParameterNames(), row.parameter);
    // The length is bounded by the field, so a value without a NUL gives 60 bytes at most.
    texts.value.assign(row.value, strnlen(row.value, sizeof row.value));
  }
  return texts;
}

bool ReadLookupFilterSlot(const std::string& path, LookupFilterSlot* slot) {
  *slot = LookupFilterSlot{};
  std::string bytes;
  if (!ReadTextFile(path, bytes)) return false;
  ByteReader reader(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  uint32_t version = 0;
  if (!reader.Read(version) || version != kLookupFilterSlotVersion) return false;
  uint32_t count = 0;
  // A file that ends within the head still counts as read: flags already read are kept, the others
  // stay 0, and there are no rows.
  if (!reader.Read(slot->ensureVisible) || !reader.Read(slot->historicalTLE) || !reader.Read(count)) return true;
  // Checked before any row is read, so a damaged count cannot drive the loop; 99 is the largest
  // accepted.
  if (count >= kLookupFilterMaxRows) return true;
  for (uint32_t i = 0; i < count; ++i) {
    PLOT_SAT_LOOKUP_FILTER row;
    if (!reader.ReadRecord(row)) break;
    // The file's bytes are taken as they are, so both text fields get a terminator here in case
    // the file has none.
    row.value[sizeof row.value - 1] = '\0';
    row.reserved[sizeof row.reserved - 1] = '\0';
    slot->rows.push_back(row);
  }
  return true;
}

// Fields must be written in the order ReadLookupFilterSlot reads them. The head takes 4 + 1 + 1 +
// 4 = 10 bytes, so a slot with 3 rows gives 10 + 3 * 392 = 1186 bytes.
bool WriteLookupFilterSlot(const std::string& path, const LookupFilterSlot& slot) {
  ByteWriter writer;
  writer.Write<uint32_t>(kLookupFilterSlotVersion);
  writer.Write<uint8_t>(slot.ensureVisible);
  writer.Write<uint8_t>(slot.historicalTLE);
  writer.Write<uint32_t>(static_cast<uint32_t>(slot.rows.size()));
  // Whole records are written, so the selection marks of the last move go into the file too.
  for (const PLOT_SAT_LOOKUP_FILTER& row : slot.rows) writer.WriteRecord(row);
  return WriteFileAtomic(path, writer.Bytes());
}
